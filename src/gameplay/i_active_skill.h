#pragma once
// An attack the character owns: advanced once per frame, fires on its own when its cooldown allows.
#include "gameplay/active_skill_stats.h"

namespace vesk {

class IActiveSkill {
public:
    virtual ~IActiveSkill() = default;
    /// Releases what the skill put into the scene; afterwards IsOnPlayer() is false.
    virtual void OnRemovedFromCharacter() = 0;
    virtual void Update(float dt) = 0;
    virtual bool IsOnPlayer() const = 0;
    virtual void SetRemainingCooldown(float cooldownInSec) = 0;
    virtual void GetCooldownInfo(float& cooldown, float& remainingCooldown) const = 0;
    /// Copies `newState` into the skill's shared stats object; identity and cooldown state stay.
    virtual void SetLevel(int level, const ActiveSkillStats& newState) = 0;
    virtual int Level() const = 0;
};

}  // namespace vesk
