#pragma once
// A permanent in-run bonus: a stat modifier applied to a copy of the character's base stats.
#include <string>

namespace vesk {

class CharacterStats;

class IPassiveSkill {
public:
    virtual ~IPassiveSkill() = default;
    virtual int Level() const = 0;
    /// Adds this skill's effect to `newStats`, reading the unmodified values from `baseStats`.
    virtual void Apply(const CharacterStats& baseStats, CharacterStats& newStats) = 0;
    virtual std::string DescriptionString() const = 0;
};

}  // namespace vesk
