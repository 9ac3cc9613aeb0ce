/*
 * Gathers run events, money changes, ad notifications and passive upgrades and passes them to one
 * logger, together with running level and wave counters. OnCreate picks the logger and subscribes
 * to money and upgrades, OnStart then hooks up the run's event handler and the ad wrapper, and
 * OnDestroy undoes the subscriptions to the static lists. Update advances the timers, the event
 * handlers report and then reset them, and late update sends the money summed since the last
 * report.
 */
#include "services/analytics_wrapper.h"

#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "progression/data_manager.h"
#include "progression/upgrade_manager.h"
#include "run/event_handler.h"
#include "services/ad_wrapper.h"
#include "services/analytics_manager.h"

namespace vesk {
namespace {
IDataLogger* g_default = nullptr;
AnalyticsWrapper::SkillNameFunction g_skillName = nullptr;
}  // namespace

void AnalyticsWrapper::SetDefaultLogger(IDataLogger* logger) {
    g_default = logger;
}

void AnalyticsWrapper::SetSkillNameFunction(SkillNameFunction f) {
    g_skillName = f;
}

// The saved chapter counts from 0, so chapter 0 is reported as 1; without a loaded record the
// answer is also 1.
int AnalyticsWrapper::GameLevel() {
    return DataManager::HasData() ? DataManager::GameData().chapter + 1 : 1;
}

// Without saved data the logger stays null, which also makes OnStart return before subscribing to
// anything.
void AnalyticsWrapper::OnCreate() {
    if (!DataManager::HasData()) return;
    _levelData = LevelData();
    _waveData = WaveData();
    _dataLogger =
        AnalyticsManager::Instance() ? static_cast<IDataLogger*>(AnalyticsManager::Instance()) : g_default;
    if (!_dataLogger) return;
    // The callbacks capture this and sit in lists reached through static functions, so the tokens
    // are kept for OnDestroy to remove them.
    _moneyToken = DataManager::MoneyUpdateEvent().Add(
        [this](int amount, TransactionMoneyType type) { MoneyChanged(amount, type); });
    _upgradeToken = UpgradeManager::PassiveUpgraded().Add(
        [this](PassiveUpgradeType type, int level) { UpgradePassive(ToString(type), level); });
}

void AnalyticsWrapper::OnStart() {
    // The listener is added past this check because the event handlers below use the logger
    // without testing it.
    if (!_dataLogger) return;
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
    if (!adWrapper) adWrapper = GetScene().FindComponent<AdWrapper>();
    if (adWrapper) {
        _interToken =
            adWrapper->ShowInterstitialEvent.Add([this] { _dataLogger->ShowInterstitial(GameLevel()); });
        _rewardedToken = adWrapper->ShowRewardedEvent.Add(
            [this](RewardImpressionType p) { _dataLogger->ShowRewardedEvent(GameLevel(), p); });
        _finishedToken = adWrapper->RewardedFinishedEvent.Add([this](RewardImpressionType p, RewardResult r) {
            _dataLogger->FinishRewardedEvent(GameLevel(), p, r);
        });
    }
}

void AnalyticsWrapper::OnDestroy() {
    // A token of 0 stands for no subscription, as when OnCreate returned early.
    if (_moneyToken) DataManager::MoneyUpdateEvent().Remove(_moneyToken);
    if (_upgradeToken) UpgradeManager::PassiveUpgraded().Remove(_upgradeToken);
    _moneyToken = _upgradeToken = 0;
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
    // The ad wrapper of this scene goes with it; its lists need no unsubscribing.
}

void AnalyticsWrapper::OnUpdate() {
    const float dt = Time::DeltaTime();
    _levelData.levelTime += dt;
    _waveData.waveTime += dt;
}

void AnalyticsWrapper::OnLateUpdate() {
    // A negative sum waits for later income: -20 pending sends nothing, and a further 25 leaves 5
    // to report.
    if (!_dataLogger || _amounMoney <= 0) return;
    _dataLogger->TransactionMoney(GameLevel(), _amounMoney, DataManager::GameData().money,
                                  TransactionMoneyType::LevelEnd);
    _amounMoney = 0;
}

void AnalyticsWrapper::MoneyChanged(int amount, TransactionMoneyType type) {
    if (type == TransactionMoneyType::LevelEnd) {
        _dataLogger->TransactionMoney(GameLevel(), amount, DataManager::GameData().money,
                                      TransactionMoneyType::LevelEnd);
        return;
    }
    // Summed per frame; a sum at or below 0 carries over.
    const long long sum = static_cast<long long>(_amounMoney) + amount;
    // The sum is made in 64 bits and clamped, so 2147483000 pending plus 1000 stays at 2147483647
    // instead of overflowing int.
    _amounMoney = static_cast<int>(sum > 2147483647LL    ? 2147483647LL
                                   : sum < -2147483647LL ? -2147483647LL
                                                         : sum);
}

void AnalyticsWrapper::UpgradePassive(std::string_view passiveName, int skillLevel) {
    // Callable from outside whether or not a logger was found, hence the check.
    if (_dataLogger) _dataLogger->PassiveSkillUpgrade(GameLevel(), passiveName, skillLevel);
}

void AnalyticsWrapper::OnLevelReady(const LevelReadyEvent&) {
    _dataLogger->LevelStart(GameLevel());
    _waveData.waveCount = 0;
    _levelData.level = 1;
}

void AnalyticsWrapper::OnLevelUp(const LevelUpEvent&) {
    // Reported before the reset, so the logger sees the level being left and the seconds spent in
    // it.
    _dataLogger->LevelUpInGame(GameLevel(), _levelData);
    _levelData.levelTime = 0;
    _levelData.level += 1;
}

void AnalyticsWrapper::OnSkillSelected(const SkillSelectedEvent& e) {
    const std::string_view name = g_skillName && e.upgradeSkillData ? g_skillName(e.upgradeSkillData) : "";
    _dataLogger->LevelStartInGame(GameLevel(), _levelData, name);
}

void AnalyticsWrapper::OnNewWaveStarted(const WaveStartEvent&) {
    // A wave's completion is reported when the next one starts. The first start finds a count of 0
    // and reports nothing; the second reports count 1 with that wave's time, and then the timer
    // restarts and the count becomes 2.
    if (_waveData.waveCount > 0) _dataLogger->WaveComplete(GameLevel(), _levelData, _waveData);
    _waveData.waveTime = 0;
    _waveData.waveCount += 1;
}

void AnalyticsWrapper::OnPlayerDeath(const PlayerDeathEvent&) {
    _dataLogger->LevelFail(GameLevel(), _levelData, _waveData);
}

void AnalyticsWrapper::OnFinalBossReached(const FinalBossReached&) {
    _dataLogger->FinalBossReached(GameLevel());
}

void AnalyticsWrapper::OnBossKilled(const BossKilledEvent&) {
    _dataLogger->LevelSuccess(GameLevel());
}

void AnalyticsWrapper::OnSkillChestCollected(const SkillChestCollectedEvent&) {
    _dataLogger->SkillChestCollected(GameLevel(), _levelData);
}

}  // namespace vesk
