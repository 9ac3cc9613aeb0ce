#pragma once
// The burst cooldown of the projectile-firing skills: when the cooldown runs out a burst of
// SpawnCount shots is scheduled, `phaseDifference` seconds apart, the first in the same frame.
#include <memory>

#include "core/pooled_list.h"
#include "gameplay/active_skill_stats.h"

namespace vesk {

class ICharacter;

class CooldownManager {
public:
    /// The first burst comes one full (modified) cooldown after construction.
    CooldownManager(std::shared_ptr<ActiveSkillStats> stats, ICharacter* character, float phaseDifference);

    /// The modified Cooldown stat, read live.
    float Cooldown() const;
    /// Time to the next burst, clamped to [0, Cooldown()].
    float CurrentCooldown() const;
    void SetRemainingCooldown(float s) { _timer = s; }
    /// The number of shots to fire this frame. The remainder below zero is dropped when a cooldown
    /// expires; shots still pending from an earlier burst stay and the new ones join them.
    int Check(float dt);

    bool InTriggerPhase() const { return _inTriggerPhase; }
    int PendingShots() const { return _cooldowns.Count(); }

private:
    bool _inTriggerPhase = false;
    SimplePooledList<float> _cooldowns;
    float _phaseDifference;
    std::shared_ptr<ActiveSkillStats> _activeSkillStats;
    float _timer = 0;
    ICharacter* _character;
};

}  // namespace vesk
