#pragma once
// The effect part of a composed skill: what happens to the targets when the cooldown allows.
#include "core/pooled_list.h"

namespace vesk {

class ICharacter;

class ISkillEffect {
public:
    virtual ~ISkillEffect() = default;
    virtual void ApplyEffect(const PooledListBase<ICharacter*>& targets) = 0;
};

}  // namespace vesk
