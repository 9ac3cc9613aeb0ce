#pragma once
// A permanent in-run bonus: applied every frame to the character's modified stats. Declared here,
// below the skill framework, because the stat modifier implements it.
#include <string>

namespace vesk {

class CharacterStats;

class IPassiveSkill {
public:
    virtual ~IPassiveSkill() = default;
    virtual int Level() const = 0;
    /// Changes newStats from baseStats (writes clamp).
    virtual void Apply(const CharacterStats& baseStats, CharacterStats& newStats) const = 0;
    virtual std::string DescriptionString() const = 0;
};

}  // namespace vesk
