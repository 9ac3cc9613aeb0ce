#pragma once
// Definition of the magic wand: bolts at the enemy nearest to the hero.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class MagicWandSkillInfo : public SkillInfo {
    VESK_COMPONENT(MagicWandSkillInfo)
public:
    std::vector<float> SpeedForLevel;
    std::vector<float> DamageForLevel;
    std::vector<float> CooldownForLevel;
    std::vector<int> ProjectileCountForLevel;
    /// Projectile template id (stored as "Projectile").
    int ProjectileTemplate = -1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(CooldownForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
