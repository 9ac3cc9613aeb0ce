/*
 * Runs the menu over the waiting run: it fills the upgrade buttons and the money text, offers
 * offline earnings, and closes on a press outside the interface. SetUpgradeButtons is the common
 * refresh after a purchase, a reward or a claim. CheckOfflineEarnings puts the sum in
 * offlineEarnings and opens the pop-up; a value above 0 means that a claim is open, and
 * HideOfflineEarnings sets it back to 0 so that it is paid once. Ad rewards arrive later through
 * callbacks, which therefore work from member state and check it again where it may have changed.
 */
#include "ui/ui_main_menu_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "characters/dev_mode.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "progression/data_manager.h"
#include "progression/offline_earnings.h"
#include "progression/upgrade_manager.h"
#include "run/event_handler.h"
#include "services/ad_wrapper.h"
#include "ui/ui_passive_upgrade_button.h"

namespace vesk {
namespace {

// Multiplies in 64 bits and caps the result: 800,000,000 would give 2,400,000,000, which is beyond
// a 32-bit int.
int Tripled(int amount) {
    const std::int64_t t = static_cast<std::int64_t>(amount) * 3;
    return static_cast<int>(std::min<std::int64_t>(t, std::numeric_limits<int>::max()));
}

/// A press that began this frame: the mouse's, or any touch's.
bool PressedAt(const Input& in, glm::vec2& at) {
    // The mouse is asked first, then the touches in order; the first that began wins. The position
    // is written only when the result is true.
    if (in.GetPointerDown(0)) {
        at = in.PointerPosition();
        return true;
    }
    for (int i = 0; i < in.TouchCount(); ++i)
        if (in.GetTouch(i).phase == TouchPhase::Began) {
            at = in.GetTouch(i).position;
            return true;
        }
    return false;
}

}  // namespace

// The upgrade manager must be found before TurnOn, which fills the buttons from it. The pop-up is
// hidden before the launch check, since that check may open it.
void UIMainMenuManager::OnStart() {
    _upgradeManager = GetScene().FindComponent<UpgradeManager>();
    _adWrapper = GetScene().FindComponent<AdWrapper>();
    _eventHandler = GetScene().FindComponent<EventHandler>();
    if (_eventHandler) _eventHandler->AddListener(this);
    if (claimButton) claimButton->OnClick.Add([this] { ClaimOfflineEarningsButton(); });
    if (claimMultipliedButton)
        claimMultipliedButton->OnClick.Add([this] { ClaimMultipliedOfflineEarningsButton(); });
    if (offlineEarningsParent) offlineEarningsParent->SetActive(false);
    TurnOn();
    // Launching the app is a return too: the time away while it was closed counts.
    if (!s_checkedAtLaunch) {
        s_checkedAtLaunch = true;
        CheckOfflineEarnings();
    }
}

void UIMainMenuManager::OnDestroy() {
    if (_eventHandler) _eventHandler->RemoveListener(this);
    _eventHandler = nullptr;
}

void UIMainMenuManager::OnLevelReady(const LevelReadyEvent&) {
    TurnOn();
}

// Reads the parent's own switch, not the state of the hierarchy above it.
bool UIMainMenuManager::IsOn() const {
    return parent && parent->ActiveSelf();
}

bool UIMainMenuManager::OfflineEarningsShowing() const {
    return offlineEarningsParent && offlineEarningsParent->ActiveSelf();
}

// The buttons and the money are brought up to date before the menu becomes visible.
void UIMainMenuManager::TurnOn() {
    SetUpgradeButtons();
    if (parent) parent->SetActive(true);
}

// The state is read before hiding, so Dismissed fires only on a real change from shown to hidden,
// and its listeners already find the menu off.
void UIMainMenuManager::TurnOff() {
    const bool was = IsOn();
    if (parent) parent->SetActive(false);
    if (was) Dismissed.Invoke();
}

void UIMainMenuManager::SetUpgradeButtons() {
    if (upgradesParent) upgradesParent->SetActive(true);
    RefreshMoney();
    if (!_upgradeManager || !DataManager::HasData()) return;
    const std::vector<PassiveUpgradeButtonData> data = _upgradeManager->GetPassiveUpgradeButtonDatas();
    // Buttons and data are paired by index; the loop stops at the shorter list, and surplus
    // buttons are left as they are.
    for (std::size_t i = 0; i < upgradeButtons.size() && i < data.size(); ++i)
        if (upgradeButtons[i])
            upgradeButtons[i]->Initialize(
                data[i], [this](PassiveUpgradeType t, bool ad) { PassiveUpgradeButton(t, ad); });
}

void UIMainMenuManager::RefreshMoney() {
    if (!moneyText || !DataManager::HasData()) return;
    const int money = DataManager::GameData().money;
    // Skips the formatting while the sum is unchanged. _shownMoney starts at -1, so a first sum of
    // 0 is still written.
    if (money == _shownMoney) return;
    _shownMoney = money;
    moneyText->Text = "金币 " + std::to_string(money);
}

void UIMainMenuManager::PassiveUpgradeButton(PassiveUpgradeType type, bool payWithAds) {
    const int t = static_cast<int>(type);
    // Only the values 0 to 2 have a button and an ad placement; anything else is a caller's
    // mistake and throws.
    if (t < 0 || t > 2) throw ArgumentOutOfRangeError("type");
    if (payWithAds) {
        // Remembered for the callback, which runs once the ad was watched. The placement is the
        // type's number plus 2, so type 1 asks for placement 3; the two enums must keep matching
        // order.
        _passiveUpgradeTypeOfAd = type;
        if (_adWrapper)
            _adWrapper->ShowRewarded(
                [this] {
                    UpgradeManager::UpgradePassive(_passiveUpgradeTypeOfAd);
                    SetUpgradeButtons();
                },
                nullptr, static_cast<RewardImpressionType>(t + 2));
    } else if (_upgradeManager) {
        _upgradeManager->TryUpgradePassive(type);
    }
    // On the ad path this runs before the level has changed, which is why the callback refreshes
    // once more.
    SetUpgradeButtons();
}

void UIMainMenuManager::CheckOfflineEarnings() {
    if (!DataManager::HasData()) return;
    // The vesk:: prefix is needed: inside the class the plain name finds this method and not the
    // free function that does the calculation.
    const OfflineEarningsCheck c = vesk::CheckOfflineEarnings(
        DataManager::GameData().lastOpenDateTime, DataManager::NowSeconds(),
        UpgradeManager::GetUpgradeEffect(PassiveUpgradeType::OfflineEarnings));
    if (c.clockBehind) Log::Warning("offline earnings: the stored time is in the future; counting from now");
    if (c.StoreNow()) DataManager::SetLastOpenTime();
    // Returns before touching the pop-up, so an offer that is already open keeps its amount.
    if (c.earnings <= 0) return;
    // Replaced, not added to: the time away is counted from the stored time, which stays put until
    // a claim, so adding would pay the same hours twice.
    offlineEarnings = c.earnings;
    if (offlineEarningsAmountText) offlineEarningsAmountText->Text = std::to_string(offlineEarnings);
    if (offlineEarningsMultipliedAmountText)
        offlineEarningsMultipliedAmountText->Text = std::to_string(Tripled(offlineEarnings));
    if (offlineEarningsParent) offlineEarningsParent->SetActive(true);
}

// Setting the sum to 0 makes both claim buttons, and an ad callback still on its way, do nothing.
void UIMainMenuManager::HideOfflineEarnings() {
    if (offlineEarningsParent) offlineEarningsParent->SetActive(false);
    offlineEarnings = 0;
    SetUpgradeButtons();
}

void UIMainMenuManager::ClaimOfflineEarningsButton() {
    if (offlineEarnings <= 0 || !DataManager::HasData()) return;
    DataManager::EarnMoney(offlineEarnings, TransactionMoneyType::Offline);
    // Money and the new time go to disk together: the grant happens once.
    DataManager::SetLastOpenTime();
    HideOfflineEarnings();
}

void UIMainMenuManager::ClaimMultipliedOfflineEarningsButton() {
    // Without an ad wrapper the tripled claim does nothing and the plain one stays open. The same
    // holds after an ad without a reward, as no failure callback is passed.
    if (offlineEarnings <= 0 || !_adWrapper) return;
    _adWrapper->ShowRewarded(
        [this] {
            // Checked again because the plain claim may have been taken since the ad was
            // requested; the sum is then 0 and isn't paid twice.
            if (offlineEarnings <= 0 || !DataManager::HasData()) return;
            DataManager::EarnMoney(Tripled(offlineEarnings), TransactionMoneyType::Offline);
            DataManager::SetLastOpenTime();
            HideOfflineEarnings();
        },
        nullptr, RewardImpressionType::rw_claim_offline_earnings_multiplied_claim_impression);
}

// Acts only on the way back; leaving the app stores nothing here.
void UIMainMenuManager::OnAppPause(bool paused) {
    if (!paused) CheckOfflineEarnings();
}

void UIMainMenuManager::OnUpdate() {
    const Input& in = Input::Current();
    if (DevMode::Enabled() && in.GetKeyDown(Key::M) && DataManager::HasData()) {
        DataManager::EarnMoney(1000, TransactionMoneyType::Collect);
        SetUpgradeButtons();
    }
    // Only while shown: during a run every coin would otherwise format a hidden text.
    if (IsOn()) RefreshMoney();
    glm::vec2 at{0.0f};
    // The order of the conditions matters: the position is valid only after PressedAt returned
    // true. A press on a button or the pop-up counts as over the interface and leaves the menu
    // open.
    if (IsOn() && PressedAt(in, at) && !UiSystem::Of(GetScene()).IsOverUi(at)) TurnOff();
}

}  // namespace vesk
