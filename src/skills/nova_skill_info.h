#pragma once
// Definition of the nova: a periodic blast around the hero.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class NovaSkillInfo : public SkillInfo {
    VESK_COMPONENT(NovaSkillInfo)
public:
    std::vector<float> DamageForLevel;
    std::vector<float> CooldownForLevel;
    std::vector<float> RadiusForLevel;
    /// The blast's look (template id; -1 none).
    int NovaParticleTemplate = -1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(DamageForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
