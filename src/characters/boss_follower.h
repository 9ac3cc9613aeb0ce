#pragma once
// Keeps its entity (a health-bar holder, for example) floating above the final boss once the
// spawner announces it.
#include "core/vesk_component.h"
#include "run/i_event_listener.h"

namespace vesk {

class EnemyScript;
class EventHandler;

class BossFollower : public VeskComponent, public IEventListener {
    VESK_COMPONENT(BossFollower)
public:
    BossFollower() = default;
    BossFollower(const BossFollower& other) : VeskComponent(other), IEventListener(other) {}

    EnemyScript* Boss() const { return _boss.Get(); }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    /// The boss may be missing (a chapter without one); the follower then stays where it is.
    void OnFinalBossReached(const FinalBossReached& e) override;

private:
    Handle<EnemyScript> _boss;
    Handle<EventHandler> _eventHandler;
};

}  // namespace vesk
