#pragma once
// Definition of the spiral hammer: hammers circling the hero on a widening spiral.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class SpiralHammerSkillInfo : public SkillInfo {
    VESK_COMPONENT(SpiralHammerSkillInfo)
public:
    std::vector<float> DamageForLevel;
    std::vector<float> CooldownForLevel;
    std::vector<int> ProjectileCountForLevel;
    std::vector<float> SpeedForLevel;
    std::vector<int> PassThroughAmountForLevel;
    /// Projectile template id (stored as "Projectile").
    int Projectile = -1;
    /// Distance from the hero at which each hammer starts.
    float StartingRadius = 1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(DamageForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
