#pragma once
// Definition of the knife throw: knives along the hero's facing, straight, waving or wandering.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

enum class MovementType : int {
    Straight = 0,
    Sine = 1,
    RandomWalk = 2,
};

class KnifeThrowingInfo : public SkillInfo {
    VESK_COMPONENT(KnifeThrowingInfo)
public:
    std::vector<float> DamageForLevels;
    std::vector<float> SpeedPerLevel;
    std::vector<float> CountPerLevel;
    std::vector<float> CooldownPerLevel;
    std::vector<int> PenetrationAmount;
    vesk::MovementType MovementType = vesk::MovementType::Straight;
    /// Projectile template id (stored as "ProjectileTemplate").
    int ProjectileTemplate = -1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(CooldownPerLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
