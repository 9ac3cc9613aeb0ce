#pragma once
// Definition of the fireball: blasts flying at random enemies nearby.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class FireballSkillInfo : public SkillInfo {
    VESK_COMPONENT(FireballSkillInfo)
public:
    std::vector<float> DamageForLevel;
    std::vector<float> SpeedForLevel;
    std::vector<float> CooldownForLevel;
    std::vector<float> BlastRadiusForLevel;
    std::vector<float> ProjectileCountForLevel;
    /// Projectile template id (stored as "FireballProjectileTemplate").
    int FireballProjectileTemplate = -1;
    /// Enemies within this distance of the hero are aimed at.
    float Range = 30;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(DamageForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
