#pragma once
// The designer-configured definition of one passive skill: a stat modifier whose value grows with
// its level. It lives with the characters because it makes their stat modifier and the hero owns
// the passives it creates. Header-only.
#include <memory>
#include <string>
#include <vector>

#include "characters/i_passive_skill.h"
#include "characters/stat_modifier.h"
#include "core/vesk_component.h"
#include "gameplay/character_stats.h"
#include "gameplay/ui_display_type.h"
#include "platform/base/errors.h"

namespace vesk {

class PassiveSkillInfo : public VeskComponent {
    VESK_COMPONENT(PassiveSkillInfo)
public:
    std::string UIIcon;
    UIDisplayType DisplayType = UIDisplayType::Percentage;
    StatCombineOperation Operation = StatCombineOperation::Multiply;
    vesk::StatType StatType = vesk::StatType::MovementSpeedMultiplier;
    std::vector<float> ValuePerLevel;
    std::string Name;
    std::string Description;

    int MaxLevel() const { return static_cast<int>(ValuePerLevel.size()) - 1; }

    /// A new modifier at `level`; a level beyond ValuePerLevel fails with IndexOutOfRangeError.
    std::unique_ptr<IPassiveSkill> Create(int level) const {
        if (level < 0 || level >= static_cast<int>(ValuePerLevel.size()))
            throw IndexOutOfRangeError("passive skill level beyond its table");
        return std::make_unique<StatModifier>(Name, StatType, ValuePerLevel[static_cast<std::size_t>(level)],
                                              Operation, level);
    }
};

}  // namespace vesk
