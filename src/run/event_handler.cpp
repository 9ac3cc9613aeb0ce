/*
 * Buffers gameplay events and hands them out once per late step. AddEvent fills one vector;
 * ProcessEvents swaps it with a second and walks that, while Deliver picks the listener callback
 * by the variant's type or passes health changes to the hit numbers. Delivery and registration
 * share the listener list, so removals during a delivery only blank entries, and the list is
 * closed up when it ends.
 */
#include "run/event_handler.h"

#include <algorithm>
#include <cmath>

#include "platform/base/errors.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {
constexpr float kHitNumberTimeout = 0.5f;
}

// The hit numbers' table is sized in OnCreate, once the component is in its scene; templates and
// the constructed copies keep an empty one.
EventHandler::EventHandler() : _hitUIManager(-1, kHitNumberTimeout, 0) {}

// Only the template id is taken from the source: the copy starts with no listeners, no queued
// events and cleared delivery flags.
EventHandler::EventHandler(const EventHandler& other)
    : VeskComponent(other),
      FloatingTextTemplate(other.FloatingTextTemplate),
      _hitUIManager(-1, kHitNumberTimeout, 0) {}

void EventHandler::OnCreate() {
    _eventListeners.reserve(kReservedListeners);
    _events.reserve(kReservedEvents);
    // Same size as the queue, because ProcessEvents swaps the two and each takes its turn
    // collecting events.
    _delivering.reserve(kReservedEvents);
    // Until this assignment the hit numbers have capacity 0 and drop every health change.
    _hitUIManager = HitUIManager(FloatingTextTemplate, kHitNumberTimeout);
}

void EventHandler::OnUpdate() {
    _hitUIManager.Update(Time::DeltaTime());
}

void EventHandler::AddEvent(const GameEvent& e) {
    _events.push_back(e);
}

void EventHandler::AddListener(IEventListener* listener) {
    _eventListeners.push_back(listener);
}

void EventHandler::RemoveListener(IEventListener* listener) {
    auto it = std::find(_eventListeners.begin(), _eventListeners.end(), listener);
    if (it == _eventListeners.end()) return;
    // Erasing now would shift entries under Deliver's running index: with A, B, C, if A removes
    // itself, B moves to index 0 and is missed, and index 2 lies past the end.
    if (_inDelivery) {
        *it = nullptr;  // skipped for the rest of this delivery, dropped afterwards
        _listenersDirty = true;
    } else {
        _eventListeners.erase(it);
    }
}

int EventHandler::ListenerCount() const {
    return static_cast<int>(std::count_if(_eventListeners.begin(), _eventListeners.end(),
                                          [](const IEventListener* l) { return l != nullptr; }));
}

// Keeps the registration order of the remaining listeners. Must not run inside a delivery, whose
// loops count on the list not shrinking.
void EventHandler::CompactListeners() {
    _eventListeners.erase(std::remove(_eventListeners.begin(), _eventListeners.end(), nullptr),
                          _eventListeners.end());
    _listenersDirty = false;
}

void EventHandler::ProcessEvents() {
    if (_inDelivery) return;  // a listener asked for delivery: what it queued waits for the next one
    // Events queued by listeners during the walk go to the (now empty) queue for the next late step.
    _delivering.swap(_events);
    _inDelivery = true;
    // A destructor does the cleanup so that it also runs when Deliver throws: the events after the
    // failing one are dropped too, and _inDelivery cannot stay set, which would block every later
    // delivery.
    struct Done {
        EventHandler& h;
        ~Done() {
            h._delivering.clear();
            h._inDelivery = false;
            if (h._listenersDirty) h.CompactListeners();
        }
    } done{*this};
    for (const GameEvent& e : _delivering) Deliver(e);
}

void EventHandler::Deliver(const GameEvent& e) {
    // Listeners added during this event are called from the next event on.
    const std::size_t n = _eventListeners.size();
    // Reads by index each time, because a callback may add a listener and make the vector
    // reallocate, or blank an entry still ahead.
    auto each = [this, n](auto&& call) {
        for (std::size_t i = 0; i < n; ++i)
            if (IEventListener* l = _eventListeners[i]) call(*l);
    };
    std::visit(
        [&](const auto& ev) {
            using E = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<E, std::monostate>) {
                throw ArgumentOutOfRangeError("e", "missing event");
            } else if constexpr (std::is_same_v<E, HpEvent>) {
                // NaN counts as zero.
                if (ev.Amount != 0 && !std::isnan(ev.Amount)) {
                    _hitUIManager.SetFloatingTextTemplate(FloatingTextTemplate);  // may be set after creation
                    // Zero amounts are kept out above, so they neither open a number nor restart
                    // the timeout of one already shown.
                    _hitUIManager.OnHpEvent(ev);
                }
            } else if constexpr (std::is_same_v<E, BossKilledEvent>) {
                each([&](IEventListener& l) { l.OnBossKilled(ev); });
            } else if constexpr (std::is_same_v<E, LevelReadyEvent>) {
                each([&](IEventListener& l) { l.OnLevelReady(ev); });
            } else if constexpr (std::is_same_v<E, LevelUpEvent>) {
                each([&](IEventListener& l) { l.OnLevelUp(ev); });
            } else if constexpr (std::is_same_v<E, PlayerDeathEvent>) {
                each([&](IEventListener& l) { l.OnPlayerDeath(ev); });
            } else if constexpr (std::is_same_v<E, CoinCollectedEvent>) {
                each([&](IEventListener& l) { l.OnCoinCollected(ev); });
            } else if constexpr (std::is_same_v<E, FinalBossReached>) {
                each([&](IEventListener& l) { l.OnFinalBossReached(ev); });
            } else if constexpr (std::is_same_v<E, WaveStartEvent>) {
                each([&](IEventListener& l) { l.OnNewWaveStarted(ev); });
            } else if constexpr (std::is_same_v<E, KillAllEvent>) {
                each([&](IEventListener& l) { l.OnKillAll(ev); });
            } else if constexpr (std::is_same_v<E, SkillDamageEvent>) {
                each([&](IEventListener& l) { l.OnSkillDamageTaken(ev); });
            } else if constexpr (std::is_same_v<E, SkillSelectedEvent>) {
                each([&](IEventListener& l) { l.OnSkillSelected(ev); });
            } else if constexpr (std::is_same_v<E, ReviveCompletedEvent>) {
                each([&](IEventListener& l) { l.OnReviveCompleted(ev); });
            } else if constexpr (std::is_same_v<E, SkillChestCollectedEvent>) {
                each([&](IEventListener& l) { l.OnSkillChestCollected(ev); });
            } else {
                // The condition depends on E, so it fails only for a GameEvent alternative that
                // has no branch above; a new event kind does not build until it gets one.
                static_assert(sizeof(E) == 0, "an event kind without delivery");
            }
        },
        e);
}

}  // namespace vesk
