/*
 * Declares three screen managers that are switched through IUIManager and reach their entities and
 * widgets through public raw pointers. The pause screen is handed its player by SetPlayer, while
 * the failure and success screens hold a run controller. The failure screen can be pending for a
 * while before it is on, and the success screen also listens to run events so that it hears of a
 * killed boss. Copying a screen carries over its parent pointer but neither its widgets nor its
 * progress.
 */
#pragma once
// The pause, failure and success screens.
#include <vector>

#include "core/vesk_component.h"
#include "run/i_event_listener.h"
#include "ui/i_ui_manager.h"

namespace vesk {

class UIParticle;

class Entity;
class UiText;
class UiButton;
class UICollectedSkill;
class UIIngameMenuManager;
class PlayerScript;
class EventHandler;
class IRunController;

class UIPauseMenuManager : public VeskComponent, public IUIManager {
    VESK_COMPONENT(UIPauseMenuManager)
public:
    UIPauseMenuManager() = default;
    // The members not named here take their initializers, so a copy has no player, HUD or button
    // and an empty skill list until it is wired up again.
    UIPauseMenuManager(const UIPauseMenuManager& o) : VeskComponent(o), parent(o.parent) {}
    Entity* parent = nullptr;
    std::vector<UICollectedSkill*> collectedSkills;
    UiButton* continueButton = nullptr;
    UIIngameMenuManager* hud = nullptr;

    // Keeps just the pointer, so a replaced player object has to be passed in again.
    void SetPlayer(PlayerScript* player) { _player = player; }
    /// The owned skills with their names, levels and descriptions.
    void SetCollectedSkills();
    void TurnOn() override;
    void TurnOff() override;
    bool IsOn() const;
    void ContinueButton();
    void OnStart() override;

private:
    PlayerScript* _player = nullptr;
};

class UIFailMenuManager : public VeskComponent, public IUIManager {
    VESK_COMPONENT(UIFailMenuManager)
public:
    UIFailMenuManager() = default;
    UIFailMenuManager(const UIFailMenuManager& o) : VeskComponent(o), parent(o.parent) {}
    Entity* parent = nullptr;
    UiText* killCountText = nullptr;
    UiText* coinCountText = nullptr;
    UiButton* tryAgainButton = nullptr;
    IRunController* runController = nullptr;

    /// Fills the texts; the screen shows 1 s of real time later.
    void TurnOn() override;
    void TurnOff() override;
    bool IsOn() const;
    /// On, or about to show.
    bool Pending() const { return _showIn >= 0; }
    void TryAgainButton();
    void OnStart() override;
    void OnUpdate() override;

private:
    // Negative means that nothing is pending. Zero still counts as pending, because Pending()
    // tests for >= 0.
    float _showIn = -1;
};

class UISuccessMenuManager : public VeskComponent, public IUIManager, public IEventListener {
    VESK_COMPONENT(UISuccessMenuManager)
public:
    UISuccessMenuManager() = default;
    // A copy starts with loot 0, all three timers at -1, the chapter not done and no event
    // handler, whatever the source was in the middle of.
    UISuccessMenuManager(const UISuccessMenuManager& o)
        : VeskComponent(o), IUIManager(o), IEventListener(o), parent(o.parent) {}
    Entity* parent = nullptr;
    UiText* killCountText = nullptr;
    UiText* multipliedLootAmountText = nullptr;
    UiText* lootAmountText = nullptr;
    UiButton* continueButton = nullptr;
    UiButton* rewardedButton = nullptr;
    /// The multiplied claim's coins fly from the rewarded button to the counter; each one pays a coin.
    UIParticle* uiParticle = nullptr;
    IRunController* runController = nullptr;

    void TurnOn() override;
    void TurnOff() override;
    bool IsOn() const;
    int LootAmount() const { return _lootAmount; }
    void ClaimButton();
    void ContinueButton();
    void OnBossKilled(const BossKilledEvent& e) override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void SetButtonsInteractable(bool on);
    EventHandler* _eventHandler = nullptr;
    int _lootAmount = 0;
    float _turnOnIn = -1;
    float _continueIn = -1;
    float _restartIn = -1;
    bool _chapterDone = false;
};

}  // namespace vesk
