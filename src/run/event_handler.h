#pragma once
// The scene's game-event queue. Gameplay code queues small event records with AddEvent; in the
// late step (first of all late steps) every event queued so far is delivered, in queue order, to
// every listener in registration order, and the queue is emptied. Health-change events go to the
// hit-number display instead of the listeners.
//
// Events queued while the queue is being delivered (by a listener) wait for the next late step, and
// listeners removed during delivery are not called again. Delivery allocates nothing.
#include <vector>

#include "core/vesk_component.h"
#include "run/game_events.h"
#include "run/hit_ui_manager.h"
#include "run/i_event_listener.h"

namespace vesk {

class EventHandler final : public VeskComponent {
    VESK_COMPONENT(EventHandler)
public:
    static constexpr int kReservedEvents = 4096;
    static constexpr int kReservedListeners = 64;

    EventHandler();
    EventHandler(const EventHandler& other);
    LateGroup GetLateGroup() const override { return LateGroup::EventDelivery; }

    /// Template of the floating hit numbers (-1: none are shown).
    int FloatingTextTemplate = -1;

    /// Appends to the queue; nothing is delivered now.
    void AddEvent(const GameEvent& e);
    /// Appends (no duplicate check: a listener added twice hears every event twice).
    void AddListener(IEventListener* listener);
    /// Removes the first registration of the listener.
    void RemoveListener(IEventListener* listener);

    /// Delivers the queue and empties it. An empty (missing) event is an ArgumentOutOfRangeError("e");
    /// the queue is emptied in that case too, so no event is delivered twice.
    void ProcessEvents();

    int QueuedEventCount() const { return static_cast<int>(_events.size()); }
    /// The events waiting for the next delivery, in queue order.
    const std::vector<GameEvent>& QueuedEvents() const { return _events; }
    int ListenerCount() const;
    HitUIManager& HitUI() { return _hitUIManager; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override { ProcessEvents(); }

private:
    void Deliver(const GameEvent& e);
    void CompactListeners();

    std::vector<IEventListener*> _eventListeners;
    HitUIManager _hitUIManager;
    std::vector<GameEvent> _events;
    std::vector<GameEvent> _delivering;
    bool _inDelivery = false;
    bool _listenersDirty = false;
};

}  // namespace vesk
