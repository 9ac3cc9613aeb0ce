#pragma once
// Stands in for the in-run interface until it exists: starts the run when the level is ready on
// the starting stats of the permanent upgrades (with the remote scales) and the hero's first
// starting skill (the pilot's choice when a pilot plays); credits the coins picked up to the saved
// money and saves late in a frame in which money changed; completes the chapter when the final
// boss dies; puts a new upgrade's stats on the hero at once while the run has not started; and
// (unless a pilot plays) takes an offer on each level-up and opens each chest by the pilot's rule.
#include "core/vesk_component.h"
#include "game/autoplay_pilot.h"
#include "gameplay/character_stats.h"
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

    /// The hero's starting stats now: saved upgrade levels with the remote scales.
    static CharacterStats StartingStats();

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnLevelReady(const LevelReadyEvent& e) override;
    void OnLevelUp(const LevelUpEvent& e) override;
    void OnSkillChestCollected(const SkillChestCollectedEvent& e) override;
    void OnCoinCollected(const CoinCollectedEvent& e) override;
    void OnBossKilled(const BossKilledEvent& e) override;

private:
    EventHandler* _eventHandler = nullptr;
    bool _started = false;
    OfferBuffers _buffers;
    bool _updateMoney = false;
    bool _chapterDone = false;
    unsigned _moneyToken = 0;
    unsigned _upgradeToken = 0;
};

}  // namespace vesk
