/*
 * Links the events of a run to the saved progress. Callbacks registered at creation watch money
 * and upgrades, while the event listener added at start begins the run, credits coins and
 * completes the chapter. Money changes only raise a flag, which the late update turns into a save.
 * Level-ups and chests are answered here only when the scene holds no pilot.
 */
#include "game/run_starter.h"

#include "characters/player_script.h"
#include "game/autoplay_pilot.h"
#include "game/game_manager.h"
#include "gameplay/skill_info.h"
#include "platform/scene/scene.h"
#include "progression/data_manager.h"
#include "progression/upgrade_manager.h"
#include "run/event_handler.h"
#include "services/remote_manager.h"

namespace vesk {

// Without saved data the hero gets default stats, and the remote scales are not applied.
CharacterStats RunStarter::StartingStats() {
    if (!DataManager::HasData()) return CharacterStats();
    return UpgradeManager::PlayerBaseStats(RemoteManager::HpScale, RemoteManager::DamageScale);
}

void RunStarter::OnCreate() {
    // Both callbacks capture this object, so their tokens are kept for OnDestroy to remove them.
    _moneyToken =
        DataManager::MoneyUpdateEvent().Add([this](int, TransactionMoneyType) { _updateMoney = true; });
    // New base stats reset the hero (skills and health), so an upgrade shows at once only before
    // the run has started; one that lands later (an ad answered after the start) counts from the
    // next run.
    _upgradeToken = UpgradeManager::PassiveUpgraded().Add([this](PassiveUpgradeType, int) {
        if (!_started && Manager && Manager->Player()) Manager->Player()->SetBaseStats(StartingStats());
    });
}

void RunStarter::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (!Manager) Manager = GetScene().FindComponent<GameManager>();
    if (_eventHandler) _eventHandler->AddListener(this);
}

void RunStarter::OnLateUpdate() {
    // Several money changes before one late update cost a single save.
    if (!_updateMoney) return;
    _updateMoney = false;
    if (DataManager::HasData()) DataManager::Save();
}

void RunStarter::OnDestroy() {
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
    DataManager::MoneyUpdateEvent().Remove(_moneyToken);
    UpgradeManager::PassiveUpgraded().Remove(_upgradeToken);
    _moneyToken = _upgradeToken = 0;
}

void RunStarter::OnLevelReady(const LevelReadyEvent& e) {
    vesk::GameManager* manager = e.GameManager ? e.GameManager : Manager;
    // The flag is set before StartGame, so a further level-ready event cannot start the run twice,
    // and upgrades from here on leave the hero alone.
    if (_started || !manager) return;
    _started = true;
    manager->StartGame(StartingStats());
    PlayerScript* player = manager->Player();
    if (!player) return;
    if (AutoplayPilot* pilot = GetScene().FindComponent<AutoplayPilot>())
        pilot->TakeStartingSkill(*player);
    else if (!player->StartingSkillOptions.empty() && player->StartingSkillOptions[0])
        player->AddOrUpgradeSkill(*player->StartingSkillOptions[0]);
}

void RunStarter::OnLevelUp(const LevelUpEvent& e) {
    if (GetScene().FindComponent<AutoplayPilot>()) return;  // the pilot chooses
    if (e.Player) AutoplayPilot::TakeOffer(*e.Player, nullptr, 3, _eventHandler, _buffers);
}

void RunStarter::OnSkillChestCollected(const SkillChestCollectedEvent&) {
    if (GetScene().FindComponent<AutoplayPilot>()) return;  // the pilot opens it
    PlayerScript* player = Manager ? Manager->Player() : nullptr;
    if (player && player->IsAlive()) AutoplayPilot::OpenChest(*player, _buffers);
}

void RunStarter::OnCoinCollected(const CoinCollectedEvent& e) {
    // A pickup worth zero makes no transaction.
    if (DataManager::HasData() && e.CollectedCoinAmount() != 0)
        DataManager::EarnMoney(e.CollectedCoinAmount(), TransactionMoneyType::Collect);
}

void RunStarter::OnBossKilled(const BossKilledEvent&) {
    // One chapter at most is completed per starter: a second boss event finds the flag set.
    if (_chapterDone || !DataManager::HasData()) return;
    _chapterDone = true;
    DataManager::CompleteChapter();
}

}  // namespace vesk
