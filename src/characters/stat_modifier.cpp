/*
 * Folds one stat change into a character's running stats and describes it as text. Both methods
 * switch on the same combine operation, and a value outside the enum changes nothing and yields
 * the invalid text.
 */
#include "characters/stat_modifier.h"

#include <cstdio>

#include "gameplay/character_stats.h"

namespace vesk {

StatModifier::StatModifier(std::string name, StatType type, float value, StatCombineOperation combine,
                           int level)
    : _statType(type), _value(value), _name(std::move(name)), _statCombineOperation(combine), _level(level) {}

void StatModifier::Apply(const CharacterStats& baseStats, CharacterStats& newStats) const {
    switch (_statCombineOperation) {
        case StatCombineOperation::Multiply:
            // The bonus is taken from the base, not the running value, so modifiers do not
            // compound: base 10, running 12 and value 0.2 give 12 + 2 = 14.
            newStats.Set(_statType, newStats[_statType] + baseStats[_statType] * _value);
            break;
        case StatCombineOperation::Sum:
            newStats.Set(_statType, newStats[_statType] + (baseStats[_statType] + _value));
            break;
        default:
            break;
    }
}

std::string StatModifier::DescriptionString() const {
    char number[24];
    switch (_statCombineOperation) {
        case StatCombineOperation::Multiply:
            // The cast drops the fraction, so 0.125 shows as 12%.
            std::snprintf(number, sizeof number, "%d%%", static_cast<int>(_value * 100.0f));
            break;
        case StatCombineOperation::Sum:
            std::snprintf(number, sizeof number, "%d", static_cast<int>(_value));
            break;
        default:
            return "Invalid skill: " + _name;
    }
    return _name + "[" + std::to_string(_level) + "]: " + number;
}

}  // namespace vesk
