#pragma once
// Definition of the rotating orbs: a permanent ring of orbs around the hero.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class RotatingOrbsSkillInfo : public SkillInfo {
    VESK_COMPONENT(RotatingOrbsSkillInfo)
public:
    /// The orbs never run out of hits.
    static constexpr float kPassThroughAmount = 1e9f;

    std::vector<float> RadiusForLevel;
    std::vector<float> DamageForLevel;
    std::vector<int> OrbCountForLevel;
    std::vector<float> LinearSpeedForLevel;
    /// Projectile template id (stored as "OrbTemplate").
    int OrbTemplate = -1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(RadiusForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
