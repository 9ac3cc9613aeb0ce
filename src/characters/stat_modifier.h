#pragma once
// The passive skill that changes one stat. Multiply adds base × value to the stat, so several
// multiplicative modifiers of one stat add up; Sum adds base + value (the base counts again).
#include <string>

#include "characters/i_passive_skill.h"
#include "characters/stat_combine_operation.h"
#include "gameplay/stat_type.h"

namespace vesk {

class StatModifier final : public IPassiveSkill {
public:
    StatModifier(std::string name, StatType type, float value, StatCombineOperation combine, int level);

    int Level() const override { return _level; }
    void SetLevel(int level) { _level = level; }
    /// Level and value together.
    void SetLevel(int newLevel, float newValue) {
        _level = newLevel;
        _value = newValue;
    }
    void Apply(const CharacterStats& baseStats, CharacterStats& newStats) const override;
    /// "name[level]: 12%" (Multiply), "name[level]: 3" (Sum), "Invalid skill: name" otherwise.
    std::string DescriptionString() const override;

    StatType Type() const { return _statType; }
    float Value() const { return _value; }
    const std::string& Name() const { return _name; }
    StatCombineOperation CombineOperation() const { return _statCombineOperation; }

private:
    StatType _statType;
    float _value;
    std::string _name;
    StatCombineOperation _statCombineOperation;
    int _level;
};

}  // namespace vesk
