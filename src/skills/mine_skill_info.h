#pragma once
// Definition of the mine: charges dropped at the hero's feet that blast and knock back.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class MineSkillInfo : public SkillInfo {
    VESK_COMPONENT(MineSkillInfo)
public:
    static constexpr float kKnockBackForce = 100;

    std::vector<float> DamagePerLevel;
    std::vector<float> ExplosionRadiusForLevel;
    std::vector<float> CooldownForLevel;
    /// Projectile template id (stored as "MineTemplate").
    int MineTemplate = -1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(DamagePerLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
