#pragma once
// Definition of the frost aura: a ring around the hero that damages over time.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class FrostAuraSkillInfo : public SkillInfo {
    VESK_COMPONENT(FrostAuraSkillInfo)
public:
    std::vector<float> AreaDpsForLevel;
    std::vector<float> CooldownForLevel;
    std::vector<float> RadiusForLevel;
    /// The ring's look (template id; -1 none).
    int AuraTemplate = -1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(AreaDpsForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
