#pragma once
// The main menu shown at the start of every run over the scene: the three permanent-upgrade
// buttons, the saved money, and the offline-earnings pop-up. The first touch outside every
// interface element turns it off (the in-run flow takes the same touch as the start of the run).
// Offline earnings are checked when the menu first starts (the app was launched) and whenever the
// app comes back from the background; the new time is stored when they are claimed, not when the
// pop-up opens, so an app closed before the claim loses nothing. With --dev, M adds 1000 coins.
#include <vector>

#include "core/vesk_component.h"
#include "platform/base/callback_list.h"
#include "progression/passive_upgrade_type.h"
#include "run/i_event_listener.h"

namespace vesk {

class AdWrapper;
class Entity;
class EventHandler;
class UiButton;
class UiText;
class UIPassiveUpgradeButton;
class UpgradeManager;

class UIMainMenuManager : public VeskComponent, public IEventListener {
    VESK_COMPONENT(UIMainMenuManager)
public:
    UIMainMenuManager() = default;
    UIMainMenuManager(const UIMainMenuManager& o) : VeskComponent(o), IEventListener(o) {}

    Entity* parent = nullptr;
    Entity* offlineEarningsParent = nullptr;
    UiText* offlineEarningsAmountText = nullptr;
    UiText* offlineEarningsMultipliedAmountText = nullptr;
    int offlineEarnings = 0;
    Entity* upgradesParent = nullptr;
    std::vector<UIPassiveUpgradeButton*> upgradeButtons;
    UiText* moneyText = nullptr;
    UiButton* claimButton = nullptr;
    UiButton* claimMultipliedButton = nullptr;

    void TurnOn();
    void TurnOff();
    bool IsOn() const;
    bool OfflineEarningsShowing() const;
    /// Fires when the menu turns off.
    CallbackList<> Dismissed;

    void SetUpgradeButtons();
    /// A button's click: with an ad, a rewarded ad for the type's placement and the level when it
    /// was watched; with coins, the purchase. The buttons are refreshed at once either way.
    void PassiveUpgradeButton(PassiveUpgradeType type, bool payWithAds);
    void ClaimOfflineEarningsButton();
    void ClaimMultipliedOfflineEarningsButton();
    /// Offers the coins earned since the stored time when at least an hour has passed.
    void CheckOfflineEarnings();

    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;
    void OnLevelReady(const LevelReadyEvent& e) override;

private:
    void HideOfflineEarnings();
    void RefreshMoney();

    PassiveUpgradeType _passiveUpgradeTypeOfAd = PassiveUpgradeType::Health;
    UpgradeManager* _upgradeManager = nullptr;
    AdWrapper* _adWrapper = nullptr;
    EventHandler* _eventHandler = nullptr;
    int _shownMoney = -1;
    /// The launch check runs once per process, not at every run start.
    static inline bool s_checkedAtLaunch = false;
};

}  // namespace vesk
