/*
 * Counts a timer down each update and heals the owner when it runs out. The cooldown is read again
 * for the owner's current stats at every restart, so a stat change counts from the next wait on.
 */
#include "characters/periodic_heal.h"

#include <algorithm>
#include <cmath>

#include "characters/player_script.h"
#include "gameplay/i_character.h"
#include "run/event_handler.h"

namespace vesk {

PeriodicHeal::PeriodicHeal(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                           int level, EventHandler* eventHandler)
    : ActiveSkillBase(world, character, std::move(stats), level, eventHandler), _timer(0) {
    _timer = Cooldown();
}

float PeriodicHeal::Cooldown() const {
    ICharacter* owner = Character();
    // Without an owner there are no stats to modify the value, so the skill's own number is
    // returned.
    if (!owner) return Stats()[ActiveSkillStatType::Cooldown];
    return Stats().GetModifiedStat(ActiveSkillStatType::Cooldown, owner->Stats());
}

void PeriodicHeal::Update(float dt) {
    ICharacter* owner = Character();
    if (!owner) return;
    _timer -= dt;
    if (_timer > 0) return;
    // Restarts from the full cooldown, so one call heals at most once: a 5 s step with a 2 s
    // cooldown gives a single heal.
    _timer = Cooldown();
    const float amount = std::trunc(Stats().GetModifiedStat(ActiveSkillStatType::HealAmount, owner->Stats()));
    const int restored = owner->Heal(amount);
    // The hero reports its own heals; a second report of the same points would double the number
    // shown, since hit numbers of one character add up.
    if (dynamic_cast<PlayerScript*>(owner)) return;
    if (EventHandler* events = GetEventHandler())
        events->AddEvent(HpEvent(owner, owner->Position(), static_cast<float>(restored)));
}

void PeriodicHeal::GetCooldownInfo(float& cooldown, float& remainingCooldown) const {
    cooldown = Cooldown();
    // The timer can exceed a cooldown that shrank during the wait. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    remainingCooldown = std::clamp(_timer, 0.0f, std::max(0.0f, cooldown));
}

}  // namespace vesk
