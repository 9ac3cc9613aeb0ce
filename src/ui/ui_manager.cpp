/*
 * Runs the screen flow of a run from a few flags and the time scale. OnLevelReady freezes the game
 * and arms the starting choice; OnUpdate turns touches into opening that choice or resuming time.
 * OnLevelUp queues an event with a due time, OnUpdate raises a flag once it passes, and
 * OnLateUpdate has ShowUpgrade open one screen. Closing that screen leads to LevelUpComplete,
 * which tries the next queued event before a touch may resume the game.
 */
#include "ui/ui_manager.h"

#include <algorithm>

#include "characters/player_script.h"
#include "gameplay/character_stats.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "progression/data_manager.h"
#include "progression/upgrade_manager.h"
#include "run/event_handler.h"
#include "services/remote_manager.h"
#include "skills/skill_repository.h"
#include "ui/i_run_controller.h"
#include "ui/screen_services.h"
#include "ui/ui_ingame_menu_manager.h"
#include "ui/ui_screens.h"
#include "ui/ui_upgrade_menu_manager.h"

namespace vesk {

namespace {
void SetActive(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
}  // namespace

void UIManager::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
    _skillRepository = GetScene().FindComponent<SkillRepository>(true);
    if (!ingameMenu) ingameMenu = GetScene().FindComponent<UIIngameMenuManager>(true);
    if (!pauseMenu) pauseMenu = GetScene().FindComponent<UIPauseMenuManager>(true);
    if (!failMenu) failMenu = GetScene().FindComponent<UIFailMenuManager>(true);
    if (!upgradeMenu) upgradeMenu = GetScene().FindComponent<UIUpgradeMenuManager>(true);
    // The flag keeps a second OnStart from adding another listener, which would run
    // LevelUpComplete twice for one close.
    if (upgradeMenu && !_closeRegistered) {
        upgradeMenu->OnClose.Add([this] { LevelUpComplete(); });
        _closeRegistered = true;
    }
    SetActive(levelUpEntity, false);
    SetActive(startingSkillTitle, false);
    _levelUpEvents.reserve(16);
    _showAt.reserve(16);
}

void UIManager::OnDestroy() {
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
    // The listener captures this component, so it must not outlive it; token 0 means none is
    // registered.
    if (_upgradeToken) UpgradeManager::PassiveUpgraded().Remove(_upgradeToken);
    _upgradeToken = 0;
}

CharacterStats UIManager::StartingStats() {
    if (!DataManager::HasData()) return CharacterStats();
    return UpgradeManager::PlayerBaseStats(RemoteManager::HpScale, RemoteManager::DamageScale);
}

void UIManager::OnCreate() {
    // An upgrade bought on the menu before the starting choice shows on the hero at once; one that
    // lands later (an advertisement answered after the start) counts from the next run.
    _upgradeToken = UpgradeManager::PassiveUpgraded().Add([this](PassiveUpgradeType, int) {
        if (_ready && !_startingSkillSelected && _player) _player->SetBaseStats(StartingStats());
    });
}

bool UIManager::WaitingForTouch() const {
    return _ready && !_upgradeMenuOpen && (!_startingSkillSelected || _canStart);
}

void UIManager::OnLevelReady(const LevelReadyEvent&) {
    _startingSkillSelected = false;
    _reviveConsumed = 0;
    _ready = true;
    _levelUpEvents.clear();
    _showAt.clear();
    const CharacterStats stats = StartingStats();
    if (runController) {
        runController->StartGame(stats);
        _player = runController->RunPlayer();
    }
    Time::SetTimeScale(0);
    if (pauseMenu) {
        // The player goes in first because SetCollectedSkills fills the slots from the player the
        // menu holds.
        pauseMenu->SetPlayer(_player);
        pauseMenu->SetCollectedSkills();
    }
    SetActive(startingSkillTitle, false);
}

bool UIManager::TouchedThisFrame(bool& outsideUi) const {
    const Input& in = Input::Current();
    glm::vec2 at{0.0f};
    bool touched = false;
    if (in.GetPointerDown(0)) {
        touched = true;
        at = in.PointerPosition();
    }
    // The pointer takes precedence; otherwise the first touch that began this frame counts, and
    // fingers held from earlier frames do not.
    for (int i = 0; i < in.TouchCount() && !touched; ++i)
        if (in.GetTouch(i).phase == TouchPhase::Began) {
            touched = true;
            at = in.GetTouch(i).position;
        }
    outsideUi = touched && !UiSystem::Of(GetScene()).IsOverUi(at);
    return touched;
}

void UIManager::OnUpdate() {
    // The widgets take this frame's presses first, as the screen stood before this touch: the touch
    // that opens a screen must not land on (and, when lifted, click) a button of that screen.
    UiSystem::Of(GetScene()).ProcessInput(Input::Current());
    bool outside = false;
    const bool touched = TouchedThisFrame(outside);
    const bool paused = ingameMenu && ingameMenu->Paused();
    // A touch anywhere resumes the game, even over a widget, while the starting choice below needs
    // one outside the interface.
    if (_canStart && touched && !_upgradeMenuOpen && !paused) {
        Time::SetTimeScale(1);
        _canStart = false;
        Log::Info("screen: the run goes on");
    }
    if (_ready && !_startingSkillSelected && outside && _player && upgradeMenu) {
        _startingSkillSelected = true;
        upgradeMenu->GetEntity().SetActive(true);
        upgradeMenu->Show(_skillRepository, _player, &_player->StartingSkillOptions);
        _upgradeMenuOpen = true;
        SetActive(startingSkillTitle, true);
        rewardedUpgradeOfferTimer.Restart(static_cast<float>(RemoteManager::RewardedSkillOfferCD));
        Log::Info("screen: starting skill choice");
    }
    rewardedUpgradeOfferTimer.Update(Time::DeltaTime());
    // The level-up delays run on game time, so they stand still while the game is frozen.
    const double now = Time::GameTime();
    // Due entries are removed by moving the last one into their place, so the index stays put to
    // test the moved entry. At time 2.0, {1.0, 2.0, 3.0} becomes {3.0, 2.0} and then {3.0}. Both
    // expiries raise the same flag, so one screen opens and LevelUpComplete brings up the next
    // event.
    for (std::size_t i = 0; i < _showAt.size();) {
        if (_showAt[i] <= now) {
            _showLevelUp = true;
            _showAt[i] = _showAt.back();
            _showAt.pop_back();
        } else {
            ++i;
        }
    }
}

void UIManager::OnLateUpdate() {
    if (!_showLevelUp) return;
    _showLevelUp = false;
    ShowUpgrade();
}

void UIManager::OnLevelUp(const LevelUpEvent& e) {
    _levelUpEvents.push_back(e);
    // A due time is not tied to its event: it triggers ShowUpgrade, which takes the oldest one
    // queued. A level-up at 10.0 falls due at 11.5.
    _showAt.push_back(Time::GameTime() + kLevelUpDelay);
}

// Queued level-ups come before the rewarded offer, which needs its cooldown over and an
// advertisement ready. Opening a level-up screen clears _rewardedSkillMenuOpen, and a call that
// reaches the end sets it, so after a missed chance the offer waits for another level-up screen.
void UIManager::ShowUpgrade() {
    if (!_levelUpEvents.empty() && !_upgradeMenuOpen && upgradeMenu) {
        const LevelUpEvent e = _levelUpEvents.front();
        _levelUpEvents.erase(_levelUpEvents.begin());
        // The event has already left the queue, so one for a dead or absent player is dropped, not
        // retried.
        if (!e.Player || !e.Player->Alive()) return;
        Time::SetTimeScale(0);
        upgradeMenu->GetEntity().SetActive(true);
        upgradeMenu->Show(_skillRepository, e.Player, nullptr);
        SetActive(levelUpEntity, true);
        if (levelUpText) levelUpText->SetText(std::to_string(e.CurrentLevel + 1));
        _upgradeMenuOpen = true;
        _rewardedSkillMenuOpen = false;
        if (pauseMenu) pauseMenu->SetPlayer(e.Player);
        _canStart = false;
        Log::Info("screen: level-up offers for level " + std::to_string(e.CurrentLevel + 1));
        return;
    }
    if (!_rewardedSkillMenuOpen && rewardedUpgradeOfferTimer.Done() &&
        ScreenServices::Ads(GetScene()).RewardedIsReady()) {
        rewardedUpgradeOfferTimer.Restart();
        _rewardedSkillMenuOpen = true;
        _canStart = false;
        if (ingameMenu) ingameMenu->SetShowRewardedSkillUpgrade(true);
        return;
    }
    _rewardedSkillMenuOpen = true;
}

// The order matters: _upgradeMenuOpen must be false for ShowUpgrade to open the next level-up, and
// _canStart is set before that call so that a new screen can take it back. Time stays frozen here;
// OnUpdate resumes it on a touch.
void UIManager::LevelUpComplete() {
    SetActive(levelUpEntity, false);
    _canStart = true;
    if (upgradeMenu) upgradeMenu->GetEntity().SetActive(false);
    _upgradeMenuOpen = false;
    if (ingameMenu) ingameMenu->SetCollectedSkills();
    ShowUpgrade();
}

void UIManager::OnPlayerDeath(const PlayerDeathEvent&) {
    // The count rises in OnReviveCompleted, not when the offer opens, so an offer that is not
    // completed uses up nothing. With ReviveCount 1, a death after one completed revive goes to
    // the failure screen.
    if (_reviveConsumed < RemoteManager::ReviveCount && ScreenServices::Ads(GetScene()).RewardedIsReady()) {
        Log::Info("screen: revive offer");
        if (ingameMenu) ingameMenu->OpenRevivePopUp();
    } else if (failMenu) {
        Log::Info("screen: failure");
        failMenu->TurnOn();
    }
}

void UIManager::OnSkillSelected(const SkillSelectedEvent&) {
    SetActive(startingSkillTitle, false);
}

void UIManager::OnReviveCompleted(const ReviveCompletedEvent&) {
    ++_reviveConsumed;
}

}  // namespace vesk
