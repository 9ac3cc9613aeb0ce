/*
 * Turns run events and button clicks into HUD changes, mostly through flags and countdowns that
 * OnUpdate and OnLateUpdate work off frame by frame. The countdowns use unscaled time and count as
 * idle while negative, so they also run while a pop-up has frozen the game. Pausing and the revive
 * offer both keep the earlier time scale in _previousTimeScale, which Unpause puts back. A skill
 * choice is copied into _upgradeSkillData, from where the rewarded pop-up is filled and, after an
 * ad, applied once more. Money changes only raise flags; the text and the save follow in
 * OnLateUpdate.
 */
#include "ui/ui_ingame_menu_manager.h"

#include <algorithm>
#include <cstdio>

#include "characters/dev_mode.h"
#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "gameplay/skill_info.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_text.h"
#include "progression/data_manager.h"
#include "run/event_handler.h"
#include "services/remote_manager.h"
#include "skills/skill_comparison.h"
#include "skills/upgrade_offers.h"
#include "ui/i_run_controller.h"
#include "ui/screen_services.h"
#include "ui/ui_collected_skill.h"
#include "ui/ui_main_menu_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_screens.h"

namespace vesk {

namespace {
void SetActive(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
// Looks at the whole hierarchy, so a pop-up or button under a hidden parent counts as not active.
bool Active(const Entity* e) {
    return e && e->ActiveInHierarchy();
}
void SetInteractable(UiButton* b, bool on) {
    if (b) b->Interactable = on;
}
/// The fade of the kill-all flash: quick at first, then easing out.
float FlashAlpha(float t) {
    // Expects t from 0 to 1: half-way gives 0.25. Beyond 1 the square would grow again, which is
    // why OnUpdate clamps t.
    return (1.0f - t) * (1.0f - t);
}
}  // namespace

// Null without a run controller or while it has no player, so callers must check.
PlayerScript* UIIngameMenuManager::Player() const {
    return runController ? runController->RunPlayer() : nullptr;
}

// The callback only raises flags, so many coins in one frame cost a single text update. It
// captures this, so the token is kept for OnDestroy to remove it.
void UIIngameMenuManager::OnCreate() {
    _moneyToken = DataManager::MoneyUpdateEvent().Add([this](int, TransactionMoneyType) {
        _updateMoney = true;
        _moneyChanged = true;
    });
    _moneySubscribed = true;
}

void UIIngameMenuManager::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
    if (pauseButton)
        if (UiButton* b = pauseButton->GetComponent<UiButton>()) b->OnClick.Add([this] { PauseButton(); });
    if (reviveButton) reviveButton->OnClick.Add([this] { Revive(); });
    if (claimButton) claimButton->OnClick.Add([this] { SkillUpgradeClaimButton(); });
    if (noThanksButton) noThanksButton->OnClick.Add([this] { SkillUpgradeNoThanksButton(); });
    if (killAllEffect) killAllEffect->SetAlpha(0.0f);
    _mainMenu = GetScene().FindComponent<UIMainMenuManager>(true);
    SetActive(revivePopUpParent, false);
    SetActive(rewardedUpgradePopUpParent, false);
}

// Clears the due flag and restarts the interval in real time, which goes on while the game is
// frozen. After a save at 42 s, the next one during running play comes at 52 s at the earliest.
void UIIngameMenuManager::SaveMoney() {
    _moneySaveDue = false;
    _lastMoneySave = Time::RealtimeSinceStartup();
    DataManager::Save();
}

// Writes a save still waiting for its interval, then detaches from the event handler and the money
// event, which would otherwise call into a destroyed object.
void UIIngameMenuManager::OnDestroy() {
    if (_moneySaveDue && DataManager::HasData()) SaveMoney();
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
    if (_moneySubscribed) DataManager::MoneyUpdateEvent().Remove(_moneyToken);
    _moneySubscribed = false;
}

// _on records that the HUD is wanted, apart from whether it is visible: under the main menu it
// stays hidden until OnLateUpdate finds the menu gone.
void UIIngameMenuManager::TurnOn() {
    _on = true;
    SetActive(parent, !MenuUp());
}
// Clearing _on matters as much as hiding the parent, since OnLateUpdate would show the HUD again
// on the next frame.
void UIIngameMenuManager::TurnOff() {
    _on = false;
    SetActive(parent, false);
}

bool UIIngameMenuManager::MenuUp() const {
    return _mainMenu && _mainMenu->IsOn();
}

// Refuses while either the current or the pending time scale is 0. Escape and leaving the app then
// neither put the pause screen over a pop-up that froze the game nor store 0 as the scale to
// return to.
bool UIIngameMenuManager::CanPause() const {
    return !_paused && Active(pauseButton) && Time::TimeScale() > 0 && Time::PendingTimeScale() > 0;
}

void UIIngameMenuManager::PauseButton() {
    // A second call would store the 0 set by the first, and Unpause would then leave the game
    // frozen.
    if (_paused) return;
    _paused = true;
    Log::Info("screen: pause");
    if (pauseMenu) pauseMenu->TurnOn();
    SetActive(collectedSkillsParent, false);
    SetActive(bossBar, false);
    SetActive(levelBar, false);
    SetActive(pauseButton, false);
    // Must be read before the scale is set to 0. The pending value also covers a change requested
    // but not yet in force.
    _previousTimeScale = Time::PendingTimeScale();
    Time::SetTimeScale(0);
}

// Also ends an expired revive offer, so it restores whichever scale was stored last, by
// PauseButton or by OpenRevivePopUp.
void UIIngameMenuManager::Unpause() {
    _paused = false;
    SetActive(collectedSkillsParent, true);
    SetActive(bossBar, true);
    SetActive(levelBar, true);
    SetActive(pauseButton, true);
    Time::SetTimeScale(_previousTimeScale);
}

// Rebuilds the row from nothing: active skills take slots 0 to 3, passive ones the slots from 4
// on. Two active and three passive skills fill 0, 1, 4, 5 and 6. Without a player all slots stay
// empty.
void UIIngameMenuManager::SetCollectedSkills() {
    for (UICollectedSkill* slot : collectedSkills)
        if (slot) slot->Reset();
    PlayerScript* p = Player();
    if (!p) return;
    std::size_t i = 0;
    for (const auto& [info, skill] : p->ActiveSkillInfoMapping()) {
        if (i >= collectedSkills.size() || i >= 4) break;
        // An entry without info still uses up its index and leaves a gap.
        if (collectedSkills[i] && info) collectedSkills[i]->Set(info->UIIcon, skill, p);
        ++i;
    }
    // Passive skills start here however few active ones there are; they pass a null skill, so
    // nothing drives a cooldown fill.
    i = 4;
    for (const auto& [info, skill] : p->PassiveSkillInfoMapping()) {
        if (i >= collectedSkills.size()) break;
        if (collectedSkills[i] && info) collectedSkills[i]->Set(info->UIIcon, nullptr, p);
        ++i;
    }
}

// --- Revive ---------------------------------------------------------------------------------

void UIIngameMenuManager::OpenRevivePopUp() {
    SetActive(revivePopUpParent, true);
    if (revivePopUpBar) revivePopUpBar->FillAmount = 1.0f;
    _revivePressed = false;
    // Takes the larger of the two scales because one may already be 0: pending 0 with current 1
    // stores 1, so Unpause can set the game going again.
    _previousTimeScale = std::max(Time::PendingTimeScale(), Time::TimeScale());
    Time::SetTimeScale(0);
}

// Only hides the pop-up. The caller sets time going again: the ad's reward with scale 1, the
// expired countdown through Unpause.
void UIIngameMenuManager::CloseRevivePopUp() {
    SetActive(revivePopUpParent, false);
}

bool UIIngameMenuManager::RevivePopUpOpen() const {
    return Active(revivePopUpParent);
}

// _revivePressed blocks a second press and also halts the countdown in OnUpdate, so the offer
// can't expire during the ad. If the ad brings no reward, the flag is cleared and the bar goes on
// from where it stopped.
void UIIngameMenuManager::Revive() {
    if (_revivePressed || !RevivePopUpOpen()) return;
    Time::SetTimeScale(0);
    _revivePressed = true;
    const bool shown =
        ScreenServices::Ads(GetScene())
            .ShowRewarded(
                [this] {
                    PlayerScript* p = Player();
                    // The run controller may have no player to give at this point, so the scene is
                    // searched as well.
                    if (!p) p = GetScene().FindComponent<PlayerScript>(true);
                    if (p) p->Revive();
                    CloseRevivePopUp();
                    Time::SetTimeScale(1);
                    _revivePressed = false;
                },
                [this] { _revivePressed = false; }, RewardImpressionType::rw_revive_impression);
    if (!shown) _revivePressed = false;  // nothing to watch: the offer runs on
}

// --- Rewarded extra upgrade ---------------------------------------------------------------------

void UIIngameMenuManager::OpenRewardedUpgradePopUp(const UpgradeSkillData& offer) {
    // Opens after most level-ups: the lines and texts are written over the storage of last time.
    UpgradeOffers::CopyOffer(_upgradeSkillData, offer);
    const UpgradeSkillData& shown = _upgradeSkillData;
    const int level = shown.Level;
    Sprite sprite;
    // If the icon isn't found, the image keeps its previous sprite.
    if (skillImage && UiSprites::Current().Get(shown.UIIcon, sprite)) skillImage->Image = sprite;
    std::vector<SkillInfoData>& lines = _rewardedLines;
    if (shown.ActiveSkillInfo) {
        // Level counts from 0 here: level 2 compares the stats for 2 and 3, which the labels below
        // call 3 and 4.
        const ActiveSkillStats from = shown.ActiveSkillInfo->CreateStatForLevel(level);
        SkillComparison::FillComparisonList(&from, shown.ActiveSkillInfo->CreateStatForLevel(level + 1),
                                            lines);
    } else {
        std::size_t count = 0;
        if (shown.PassiveSkillInfo) {
            const auto& v = shown.PassiveSkillInfo->ValuePerLevel;
            const auto l = static_cast<std::size_t>(level);
            // A passive skill at its last value has no next one to compare with; count then stays
            // 0 and the description comes out empty.
            if (l + 1 < v.size()) {
                if (lines.empty()) lines.emplace_back();
                SkillComparison::FillStatDiffString(lines.front(), shown.PassiveSkillInfo->StatType, v[l],
                                                    v[l + 1], shown.PassiveSkillInfo->DisplayType);
                count = 1;
            }
        }
        // Cuts off lines left from an earlier offer. After an active skill with four lines, a
        // passive one keeps only the first, and that element's storage is reused.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(count), lines.end());
    }
    char levelText[32];
    if (fromLevelText) {
        std::snprintf(levelText, sizeof levelText, "等级%d", level + 1);
        fromLevelText->SetText(levelText);
    }
    if (toLevelText) {
        std::snprintf(levelText, sizeof levelText, "等级%d", level + 2);
        toLevelText->SetText(levelText);
    }
    if (skillNameText) skillNameText->SetText(shown.SkillName);
    if (descriptionText) {
        std::string& text = _rewardedText;
        text.clear();
        for (const SkillInfoData& line : lines) {
            if (!text.empty()) text += "\n";
            line.AppendFormatedString(text, false);
        }
        descriptionText->SetText(text);
    }
    SetInteractable(claimButton, true);
    SetInteractable(noThanksButton, true);
    SetActive(rewardedUpgradePopUpParent, true);
    // Hidden only after its parent is shown; OnUpdate brings it back once RewardedAdSkipTime
    // seconds have passed.
    if (noThanksButton) noThanksButton->GetEntity().SetActive(false);
    _noThanksIn = static_cast<float>(RemoteManager::RewardedAdSkipTime);
}

// Also called by OnSkillSelected when no pop-up was opened, so each way out of a rewarded choice
// restores the pause button and calls SetCanStart(true). The -1 cancels a reveal of the no-thanks
// button that is still pending.
void UIIngameMenuManager::CloseRewardedUpgradePopUp() {
    SetActive(rewardedUpgradePopUpParent, false);
    _noThanksIn = -1;
    SetCollectedSkills();
    SetActive(pauseButton, true);
    if (uiManager) uiManager->SetCanStart(true);
}

bool UIIngameMenuManager::RewardedUpgradePopUpOpen() const {
    return Active(rewardedUpgradePopUpParent);
}

void UIIngameMenuManager::SkillUpgradeClaimButton() {
    if (!RewardedUpgradePopUpOpen()) return;
    // Both buttons are locked while the ad is up, so a press on no-thanks can't close the pop-up
    // before the reward. They are released if the ad isn't shown or ends without a reward.
    SetInteractable(claimButton, false);
    SetInteractable(noThanksButton, false);
    const bool shown = ScreenServices::Ads(GetScene())
                           .ShowRewarded(
                               [this] {
                                   // Applies the same offer once more, without a new choice event.
                                   if (PlayerScript* p = _upgradeSkillData.Player) {
                                       if (_upgradeSkillData.ActiveSkillInfo)
                                           p->AddOrUpgradeSkill(*_upgradeSkillData.ActiveSkillInfo);
                                       if (_upgradeSkillData.PassiveSkillInfo)
                                           p->AddOrUpgradeSkill(*_upgradeSkillData.PassiveSkillInfo);
                                   }
                                   CloseRewardedUpgradePopUp();
                               },
                               [this] {
                                   SetInteractable(claimButton, true);
                                   SetInteractable(noThanksButton, true);
                               },
                               RewardImpressionType::rw_claim_skill_upgrade_impression);
    if (!shown) {
        SetInteractable(claimButton, true);
        SetInteractable(noThanksButton, true);
    }
}

void UIIngameMenuManager::SkillUpgradeNoThanksButton() {
    CloseRewardedUpgradePopUp();
}

// --- Events -----------------------------------------------------------------------------------

void UIIngameMenuManager::OnLevelReady(const LevelReadyEvent&) {
    // The chapter played (the saved progress wraps round the chapters, and --chapter overrides it).
    int chapter = runController ? runController->RunChapterIndex() : -1;
    // A negative index means that no controller gave a chapter; the saved one is used then, or 0
    // without data. Index 0 is shown as chapter 1.
    if (chapter < 0) chapter = DataManager::HasData() ? DataManager::GameData().chapter : 0;
    if (chapterText) chapterText->SetText("章节" + std::to_string(chapter + 1));
    TurnOn();
    SetCollectedSkills();
    SetActive(pauseButton, false);
}

// Despite the field's name, this countdown ends with OnUpdate hiding the pause button; the skill
// choice that follows shows it again.
void UIIngameMenuManager::OnLevelUp(const LevelUpEvent&) {
    _pauseButtonIn = UIManager::kLevelUpDelay;
}

void UIIngameMenuManager::OnCoinCollected(const CoinCollectedEvent& e) {
    if (DataManager::HasData())
        DataManager::EarnMoney(e.CollectedCoinAmount(), TransactionMoneyType::Collect);
}

void UIIngameMenuManager::OnKillAll(const KillAllEvent&) {
    if (!killAllEffect) return;
    killAllEffect->SetAlpha(1.0f);
    // Any value from 0 up starts the fade in OnUpdate. A second kill-all during a fade starts it
    // over at full alpha.
    _killAllTime = 0.0f;
}

// Keeps a copy of the chosen offer even when no pop-up follows, as the dev key O reopens it. The
// rewarded flag is spent by one choice and must be set again for the next.
void UIIngameMenuManager::OnSkillSelected(const SkillSelectedEvent& e) {
    if (e.upgradeSkillData) UpgradeOffers::CopyOffer(_upgradeSkillData, *e.upgradeSkillData);
    if (_showRewardedSkillUpgrade) {
        _showRewardedSkillUpgrade = false;
        const UpgradeSkillData* offer = e.upgradeSkillData;
        // Needs a skill with a level left: with MaxLevel 5, level 4 opens the pop-up and level 5
        // doesn't. Otherwise the closing steps run directly.
        if (offer && !offer->IsMoneyOffer() && offer->Level < offer->MaxLevel)
            OpenRewardedUpgradePopUp(*offer);
        else
            CloseRewardedUpgradePopUp();
    } else {
        SetActive(pauseButton, true);
    }
    SetCollectedSkills();
}

void UIIngameMenuManager::OnReviveCompleted(const ReviveCompletedEvent&) {
    SetCollectedSkills();
}

// Clears _on as well, so the HUD stays away until TurnOn is called again, as OnLevelReady does.
void UIIngameMenuManager::OnBossKilled(const BossKilledEvent&) {
    TurnOff();
}

void UIIngameMenuManager::OnAppPause(bool paused) {
    // Leaving the app freezes the game behind the pause screen; coming back leaves it there.
    if (paused && CanPause()) PauseButton();
}

void UIIngameMenuManager::OnUpdate() {
    // The scaled delta would be 0 while a pop-up freezes the game, and neither the revive bar nor
    // the no-thanks delay would ever run out.
    const float dt = Time::UnscaledDeltaTime();
    const Input& in = Input::Current();
    if ((in.GetKeyDown(Key::Escape) || in.GetGamepadButtonDown(GamepadButton::Start)) && CanPause())
        PauseButton();

    if (RevivePopUpOpen() && !_revivePressed && revivePopUpBar) {
        // With ReviveTime 5 the bar loses a fifth per second. The lower bound of 1 prevents a
        // division by zero.
        revivePopUpBar->FillAmount -= dt / static_cast<float>(std::max(1, RemoteManager::ReviveTime));
        // (a small margin: sixty steps of 1/60 leave a rounding crumb above 0)
        if (revivePopUpBar->FillAmount <= 1e-4f) {
            // Closed first, so this branch can't run again next frame; Unpause then restores the
            // HUD and the time scale before the fail screen opens.
            CloseRevivePopUp();
            Unpause();
            if (failMenu) failMenu->TurnOn();
        }
    }
    if (_pauseButtonIn >= 0) {
        _pauseButtonIn -= dt;
        if (_pauseButtonIn < 0) SetActive(pauseButton, false);
    }
    // Dropping below 0 happens once per countdown, so the button is shown once. A delay of 0 still
    // enters here and ends on the next step of time.
    if (_noThanksIn >= 0) {
        _noThanksIn -= dt;
        if (_noThanksIn < 0 && noThanksButton) noThanksButton->GetEntity().SetActive(true);
    }
    if (_killAllTime >= 0 && killAllEffect) {
        _killAllTime += dt;
        // With 0.6 s, t is 0.5 after 0.3 s and the alpha 0.25. A duration of 0 or less ends the
        // flash at once instead of dividing by it.
        const float t = killAllEffectTime > 0 ? std::min(1.0f, _killAllTime / killAllEffectTime) : 1.0f;
        killAllEffect->SetAlpha(FlashAlpha(t));
        if (t >= 1.0f) _killAllTime = -1;
    }

    if (DevMode::Enabled()) {
        // Needs a player in the stored offer, which is there only after a skill choice has been
        // copied.
        if (in.GetKeyDown(Key::O) && _upgradeSkillData.Player) OpenRewardedUpgradePopUp(_upgradeSkillData);
        if (in.GetKeyDown(Key::S))
            if (UISuccessMenuManager* s = GetScene().FindComponent<UISuccessMenuManager>(true)) s->TurnOn();
    }
}

void UIIngameMenuManager::OnLateUpdate() {
    // The main menu shows the money and the start over the frozen run; the HUD waits behind it.
    if (parent && _on) SetActive(parent, !MenuUp());
    if (!DataManager::HasData()) return;
    // The flag starts out true and stays set until data exists, so the first amount is shown
    // without any money event.
    if (_updateMoney) {
        _updateMoney = false;
        if (moneyText) moneyText->SetText(std::to_string(DataManager::GameData().money));
        // The first frame only shows the money; a save follows a change of it.
        if (_moneyChanged) _moneySaveDue = true;
        _moneyChanged = false;
    }
    // Coins come in nearly every frame of a busy fight, and a save writes and syncs a file: at
    // most one save per kMoneySaveSeconds while time runs, and at once whenever time stands (a
    // screen is up: level-up, chest, pause, revive, the end of the run), when the scene goes and
    // when the app is paused (the record saves itself then).
    if (_moneySaveDue && (Time::TimeScale() == 0.0f ||
                          Time::RealtimeSinceStartup() - _lastMoneySave >= kMoneySaveSeconds))
        SaveMoney();
}

}  // namespace vesk
