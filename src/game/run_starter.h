#pragma once
// Stands in for the in-run interface until it exists: starts the run when the level is ready, on
// default stats with the hero's first starting skill (the pilot's choice when a pilot plays), and
// (unless a pilot plays) takes an offer on each level-up and opens each chest by the pilot's rule.
#include "core/vesk_component.h"
#include "game/autoplay_pilot.h"
#include "run/i_event_listener.h"

namespace vesk {

class GameManager;
class EventHandler;

class RunStarter : public VeskComponent, public IEventListener {
    VESK_COMPONENT(RunStarter)
public:
    RunStarter() = default;
    RunStarter(const RunStarter& other)
        : VeskComponent(other), IEventListener(other), Manager(other.Manager) {}

    vesk::GameManager* Manager = nullptr;
    bool Started() const { return _started; }

    void OnStart() override;
    void OnDestroy() override;
    void OnLevelReady(const LevelReadyEvent& e) override;
    void OnLevelUp(const LevelUpEvent& e) override;
    void OnSkillChestCollected(const SkillChestCollectedEvent& e) override;

private:
    EventHandler* _eventHandler = nullptr;
    bool _started = false;
    OfferBuffers _buffers;
};

}  // namespace vesk
