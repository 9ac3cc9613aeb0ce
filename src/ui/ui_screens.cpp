/*
 * Shows the pause, failure and success screens of a run and hands control back to the HUD or the
 * run controller when they close. The pause screen opens and closes at once, while the other two
 * wait on countdowns in unscaled time, which keep running while the time scale is 0. A countdown
 * is armed by a value of zero or more and idle when negative. The success screen also listens for
 * the boss kill, completes the chapter and pays the bonus loot.
 */
#include "ui/ui_screens.h"

#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "gameplay/skill_info.h"
#include "platform/base/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "progression/data_manager.h"
#include "run/event_handler.h"
#include "services/remote_manager.h"
#include "ui/i_run_controller.h"
#include "ui/screen_services.h"
#include "ui/ui_collected_skill.h"
#include "ui/ui_ingame_menu_manager.h"
#include "ui/ui_particle.h"

namespace vesk {

namespace {
void SetActive(Entity* e, bool on) {
    if (e) e->SetActive(on);
}
constexpr float kEndScreenDelay = 1.0f;
constexpr float kRestartDelay = 0.1f;
}  // namespace

// --- Pause ----------------------------------------------------------------------------------

void UIPauseMenuManager::OnStart() {
    if (continueButton) continueButton->OnClick.Add([this] { ContinueButton(); });
}

// Slots 0 to 3 belong to active skills and the rest, from 4 on, to passive ones, so two active and
// three passive skills fill 0, 1, 4, 5 and 6. Skills beyond their slots are not shown. Every slot
// is reset first, which clears entries left from an earlier call, also when there is no player.
void UIPauseMenuManager::SetCollectedSkills() {
    for (UICollectedSkill* slot : collectedSkills)
        if (slot) slot->Reset();
    if (!_player) return;
    std::size_t i = 0;
    for (const auto& [info, skill] : _player->ActiveSkillInfoMapping()) {
        // An entry with a null info or skill still uses up its slot, as the index advances
        // regardless. Levels are shown one higher than stored, so 0 reads as 1.
        if (i >= collectedSkills.size() || i >= 4) break;
        if (collectedSkills[i] && info && skill)
            collectedSkills[i]->SetDetailed(info->UIIcon,
                                            info->Name + " \n等级. " + std::to_string(skill->Level() + 1),
                                            info->Description, skill, _player);
        ++i;
    }
    i = 4;
    for (const auto& [info, skill] : _player->PassiveSkillInfoMapping()) {
        if (i >= collectedSkills.size()) break;
        if (collectedSkills[i] && info && skill)
            collectedSkills[i]->SetDetailed(info->UIIcon,
                                            info->Name + " \n等级. " + std::to_string(skill->Level() + 1),
                                            info->Description, nullptr, _player);
        ++i;
    }
}

void UIPauseMenuManager::TurnOn() {
    SetCollectedSkills();
    SetActive(parent, true);
}

void UIPauseMenuManager::TurnOff() {
    SetActive(parent, false);
}

bool UIPauseMenuManager::IsOn() const {
    return parent && parent->ActiveInHierarchy();
}

void UIPauseMenuManager::ContinueButton() {
    TurnOff();
    if (hud) hud->Unpause();
}

// --- Failure --------------------------------------------------------------------------------

void UIFailMenuManager::OnStart() {
    if (tryAgainButton) tryAgainButton->OnClick.Add([this] { TryAgainButton(); });
}

// The figures are taken now, but the screen appears when OnUpdate has run down the delay.
void UIFailMenuManager::TurnOn() {
    const PlayerScript* p = runController ? runController->RunPlayer() : nullptr;
    if (killCountText) killCountText->SetText(std::to_string(runController ? runController->Kills() : 0));
    if (coinCountText) coinCountText->SetText(std::to_string(p ? p->Coins() : 0));
    _showIn = kEndScreenDelay;
}

void UIFailMenuManager::TurnOff() {
    // Disarming the countdown keeps a screen still waiting to appear from opening after the
    // restart.
    _showIn = -1;
    SetActive(parent, false);
}

bool UIFailMenuManager::IsOn() const {
    return parent && parent->ActiveInHierarchy();
}

void UIFailMenuManager::OnUpdate() {
    if (_showIn < 0 || IsOn()) return;
    _showIn -= Time::UnscaledDeltaTime();
    if (_showIn <= 0) SetActive(parent, true);
}

void UIFailMenuManager::TryAgainButton() {
    TurnOff();
    if (runController) runController->Restart();
}

// --- Success --------------------------------------------------------------------------------

void UISuccessMenuManager::OnStart() {
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
    if (rewardedButton) rewardedButton->OnClick.Add([this] { ClaimButton(); });
    if (continueButton) continueButton->OnClick.Add([this] { ContinueButton(); });
}

void UISuccessMenuManager::OnDestroy() {
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
}

void UISuccessMenuManager::OnBossKilled(const BossKilledEvent&) {
    _turnOnIn = kEndScreenDelay;
}

void UISuccessMenuManager::SetButtonsInteractable(bool on) {
    if (rewardedButton) rewardedButton->Interactable = on;
    if (continueButton) continueButton->Interactable = on;
}

void UISuccessMenuManager::TurnOn() {
    _turnOnIn = -1;
    SetButtonsInteractable(true);
    Time::SetTimeScale(0);
    const PlayerScript* p = runController ? runController->RunPlayer() : nullptr;
    if (killCountText) killCountText->SetText(std::to_string(runController ? runController->Kills() : 0));
    // The loot is fixed here, so the amount shown and the bonus paid in ClaimButton come from the
    // same number.
    _lootAmount = p ? p->Coins() : 0;
    if (lootAmountText) lootAmountText->SetText(std::to_string(_lootAmount));
    if (multipliedLootAmountText) multipliedLootAmountText->SetText(std::to_string(_lootAmount * 3));
    // The continue button stays hidden until _continueIn runs out, leaving the rewarded claim as
    // the first choice.
    if (continueButton) continueButton->GetEntity().SetActive(false);
    _continueIn = static_cast<float>(RemoteManager::RewardedAdSkipTime);
    SetActive(parent, true);
    Log::Info("screen: success");
    // The flag keeps a repeated TurnOn from completing the chapter twice.
    if (!_chapterDone && DataManager::HasData()) DataManager::CompleteChapter();
    _chapterDone = true;
}

// The screen stays up for kRestartDelay; OnUpdate then hides it and restarts the run. A pending
// _restartIn also makes both buttons ignore further presses.
void UISuccessMenuManager::TurnOff() {
    _restartIn = kRestartDelay;
}

bool UISuccessMenuManager::IsOn() const {
    return parent && parent->ActiveInHierarchy();
}

void UISuccessMenuManager::ClaimButton() {
    if (!IsOn() || _restartIn >= 0) return;
    // Both buttons are locked before the advertisement is requested, so a second press cannot
    // claim again. They are unlocked if it is not shown or the second callback runs; after a
    // reward they stay locked until the next TurnOn.
    SetButtonsInteractable(false);
    const bool shown = ScreenServices::Ads(GetScene())
                           .ShowRewarded(
                               [this] {
                                   // The run's coins were banked as they were picked up; twice more makes
                                   // three times the loot, paid one coin per arriving particle, and the
                                   // screen goes once all have landed.
                                   const int bonus = 2 * _lootAmount;
                                   auto payOne = [] {
                                       if (DataManager::HasData())
                                           DataManager::EarnMoney(1, TransactionMoneyType::LevelEnd);
                                   };
                                   if (uiParticle && rewardedButton) {
                                       // A bonus of 0 runs the completion at once, so the screen
                                       // still closes.
                                       uiParticle->CreateParticle(
                                           bonus, rewardedButton->GetEntity(), [this] { TurnOff(); }, payOne);
                                       return;
                                   }
                                   // Without particles the bonus is paid in one sum and the screen
                                   // closes directly.
                                   if (DataManager::HasData() && bonus > 0)
                                       DataManager::EarnMoney(bonus, TransactionMoneyType::LevelEnd);
                                   TurnOff();
                               },
                               [this] { SetButtonsInteractable(true); },
                               RewardImpressionType::rw_success_multiplied_claim_impression);
    if (!shown) SetButtonsInteractable(true);
}

void UISuccessMenuManager::ContinueButton() {
    if (!IsOn() || _restartIn >= 0) return;
    TurnOff();
    SetButtonsInteractable(false);
}

// Each countdown fires once, on the frame it drops below zero, and the negative value then keeps
// it idle. The order lets TurnOn arm _continueIn and have it lose this frame's time already. At
// 0.016 s a frame, the 0.1 s restart delay ends on the seventh step.
void UISuccessMenuManager::OnUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    if (_turnOnIn >= 0) {
        _turnOnIn -= dt;
        if (_turnOnIn < 0) TurnOn();
    }
    if (_continueIn >= 0) {
        _continueIn -= dt;
        if (_continueIn < 0 && continueButton) continueButton->GetEntity().SetActive(true);
    }
    if (_restartIn >= 0) {
        _restartIn -= dt;
        if (_restartIn < 0) {
            SetActive(parent, false);
            if (runController) runController->Restart();
        }
    }
}

}  // namespace vesk
