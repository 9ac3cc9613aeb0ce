#pragma once
// Damage statistics: the total damage each skill dealt in the run, written to the log when the
// hero dies.
#include <map>
#include <string>

#include "core/vesk_component.h"
#include "run/i_event_listener.h"

namespace vesk {

class EventHandler;

class DamageDebugger : public VeskComponent, public IEventListener {
    VESK_COMPONENT(DamageDebugger)
public:
    DamageDebugger() = default;
    DamageDebugger(const DamageDebugger& other) : VeskComponent(other), IEventListener(other) {}

    /// Damage by skill name, in name order.
    const std::map<std::string, float, std::less<>>& Totals() const { return _damage; }

    void OnStart() override;
    void OnDestroy() override;
    void OnSkillDamageTaken(const SkillDamageEvent& e) override;
    /// One line per skill: "skill: <name>, damage: <total>".
    void OnPlayerDeath(const PlayerDeathEvent& e) override;

private:
    std::map<std::string, float, std::less<>> _damage;
    Handle<EventHandler> _eventHandler;
};

}  // namespace vesk
