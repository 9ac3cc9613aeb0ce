#pragma once
// Definition of the holy shield: periodic immunity.
#include <vector>

#include "gameplay/skill_info.h"

namespace vesk {

class HolyShieldInfo : public SkillInfo {
    VESK_COMPONENT(HolyShieldInfo)
public:
    std::vector<float> CooldownForLevel;
    std::vector<float> DurationForLevel;
    /// The bubble's look (template id; -1 none).
    int ShieldTemplate = -1;

    std::unique_ptr<IActiveSkill> Create(int level, World* world, ICharacter* character,
                                         EventHandler* eventHandler) override;
    int MaxLevel() const override { return LastLevel(CooldownForLevel); }
    ActiveSkillStats CreateStatForLevel(int level) const override;
};

}  // namespace vesk
