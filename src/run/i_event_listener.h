#pragma once
// Receives the queued game events in the late step of the frame in which they were queued. Every
// operation has an empty default, so a listener writes only the ones it reacts to.
#include "run/game_events.h"

namespace vesk {

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void OnLevelUp(const LevelUpEvent&) {}
    virtual void OnPlayerDeath(const PlayerDeathEvent&) {}
    virtual void OnCoinCollected(const CoinCollectedEvent&) {}
    virtual void OnLevelReady(const LevelReadyEvent&) {}
    virtual void OnNewWaveStarted(const WaveStartEvent&) {}
    virtual void OnKillAll(const KillAllEvent&) {}
    virtual void OnFinalBossReached(const FinalBossReached&) {}
    virtual void OnSkillDamageTaken(const SkillDamageEvent&) {}
    virtual void OnSkillSelected(const SkillSelectedEvent&) {}
    virtual void OnReviveCompleted(const ReviveCompletedEvent&) {}
    virtual void OnBossKilled(const BossKilledEvent&) {}
    virtual void OnSkillChestCollected(const SkillChestCollectedEvent&) {}
};

}  // namespace vesk
