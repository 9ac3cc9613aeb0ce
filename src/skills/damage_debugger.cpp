#include "skills/damage_debugger.h"

#include <cstdio>

#include "platform/base/log.h"
#include "platform/scene/scene.h"
#include "run/event_handler.h"

namespace vesk {

void DamageDebugger::OnStart() {
    if (EventHandler* handler = GetScene().FindComponent<EventHandler>()) {
        handler->AddListener(this);
        _eventHandler = handler;
    }
}

void DamageDebugger::OnDestroy() {
    if (EventHandler* handler = _eventHandler.Get()) handler->RemoveListener(this);
}

void DamageDebugger::OnSkillDamageTaken(const SkillDamageEvent& e) {
    auto it = _damage.find(e.skillName);
    if (it == _damage.end())
        _damage.emplace(std::string(e.skillName), e.damageTaken);
    else
        it->second += e.damageTaken;
}

void DamageDebugger::OnPlayerDeath(const PlayerDeathEvent&) {
    for (const auto& [name, total] : _damage) {
        // Seven significant digits, all a float holds: a run's totals reach the millions, and
        // six digits would already round them.
        char number[64];
        std::snprintf(number, sizeof number, "%.7g", static_cast<double>(total));
        Log::Info("skill: " + name + ", damage: " + number);
    }
}

}  // namespace vesk
