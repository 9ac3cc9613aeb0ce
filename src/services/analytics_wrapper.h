#pragma once
// Turns game events, money changes, ad notifications and passive upgrades into reports on an
// IDataLogger: the process's AnalyticsManager when there is one, else the default (log-only)
// logger the app sets. gameLevel is always the saved chapter + 1. It works only when the saved
// record is loaded when it is created (the run scene loads it before making any component).
#include <string_view>

#include "core/vesk_component.h"
#include "platform/base/callback_list.h"
#include "progression/passive_upgrade_type.h"
#include "run/i_event_listener.h"
#include "services/i_data_logger.h"

namespace vesk {

class AdWrapper;
class EventHandler;

class AnalyticsWrapper : public VeskComponent, public IEventListener {
    VESK_COMPONENT(AnalyticsWrapper)
public:
    AnalyticsWrapper() = default;
    AnalyticsWrapper(const AnalyticsWrapper& other)
        : VeskComponent(other), IEventListener(other), adWrapper(other.adWrapper) {}

    /// Scene value; found in the scene when unset.
    vesk::AdWrapper* adWrapper = nullptr;

    CallbackList<> GamePauseEvent;
    CallbackList<> GameUnPauseEvent;

    /// The logger used when there is no AnalyticsManager (not owned; null: reports are dropped).
    static void SetDefaultLogger(IDataLogger* logger);
    /// Reads the skill name of a chosen offer (the offer type lives above this folder); unset,
    /// the name is empty.
    using SkillNameFunction = std::string_view (*)(const UpgradeSkillData* offer);
    static void SetSkillNameFunction(SkillNameFunction f);

    void UpgradePassive(std::string_view passiveName, int skillLevel);
    void GamePause() { GamePauseEvent.Invoke(); }
    void GameUnPause() { GameUnPauseEvent.Invoke(); }

    const LevelData& CurrentLevelData() const { return _levelData; }
    const WaveData& CurrentWaveData() const { return _waveData; }
    int PendingMoney() const { return _amounMoney; }
    bool Active() const { return _dataLogger != nullptr; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void OnLevelReady(const LevelReadyEvent& e) override;
    void OnLevelUp(const LevelUpEvent& e) override;
    void OnSkillSelected(const SkillSelectedEvent& e) override;
    void OnNewWaveStarted(const WaveStartEvent& e) override;
    void OnPlayerDeath(const PlayerDeathEvent& e) override;
    void OnFinalBossReached(const FinalBossReached& e) override;
    void OnBossKilled(const BossKilledEvent& e) override;
    void OnSkillChestCollected(const SkillChestCollectedEvent& e) override;

private:
    static int GameLevel();
    void MoneyChanged(int amount, TransactionMoneyType type);

    EventHandler* _eventHandler = nullptr;
    LevelData _levelData;
    WaveData _waveData;
    IDataLogger* _dataLogger = nullptr;
    int _amounMoney = 0;
    unsigned _moneyToken = 0;
    unsigned _upgradeToken = 0;
    unsigned _interToken = 0;
    unsigned _rewardedToken = 0;
    unsigned _finishedToken = 0;
};

}  // namespace vesk
