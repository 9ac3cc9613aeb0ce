#pragma once
// The heads-up display of a run: money, chapter, owned-skill icons, the bars, the pause button,
// and the pop-ups that belong to the running game: the revive offer after a death, the rewarded
// extra upgrade after a level-up choice and the kill-all flash. It also pauses the game when the
// player asks (pause button, Escape, the gamepad's start button) and when the app loses focus.
#include <cstdint>
#include <string>
#include <vector>

#include "core/vesk_component.h"
#include "platform/base/callback_list.h"
#include "run/i_event_listener.h"
#include "skills/upgrade_skill_data.h"
#include "ui/i_ui_manager.h"

namespace vesk {

class Entity;
class UiImage;
class UiText;
class UiButton;
class UICollectedSkill;
class UIPauseMenuManager;
class UIFailMenuManager;
class UISuccessMenuManager;
class UIUpgradeMenuManager;
class UIManager;
class PlayerScript;
class EventHandler;
class IRunController;

class UIIngameMenuManager : public VeskComponent, public IUIManager, public IEventListener {
    VESK_COMPONENT(UIIngameMenuManager)
public:
    UIIngameMenuManager() = default;
    UIIngameMenuManager(const UIIngameMenuManager& o)
        : VeskComponent(o), IUIManager(o), IEventListener(o), parent(o.parent) {}
    LateGroup GetLateGroup() const override { return LateGroup::Interface; }

    Entity* parent = nullptr;
    Entity* pauseButton = nullptr;
    Entity* collectedSkillsParent = nullptr;
    Entity* bossBar = nullptr;
    Entity* levelBar = nullptr;
    std::vector<UICollectedSkill*> collectedSkills;
    Entity* revivePopUpParent = nullptr;
    UiImage* revivePopUpBar = nullptr;
    UiButton* reviveButton = nullptr;
    UiImage* killAllEffect = nullptr;
    float killAllEffectTime = 0.6f;
    UiText* moneyText = nullptr;
    Entity* rewardedUpgradePopUpParent = nullptr;
    UiImage* skillImage = nullptr;
    UiText* fromLevelText = nullptr;
    UiText* toLevelText = nullptr;
    UiText* skillNameText = nullptr;
    UiText* descriptionText = nullptr;
    UiButton* claimButton = nullptr;
    UiButton* noThanksButton = nullptr;
    UiText* chapterText = nullptr;

    UIPauseMenuManager* pauseMenu = nullptr;
    UIFailMenuManager* failMenu = nullptr;
    UIManager* uiManager = nullptr;
    IRunController* runController = nullptr;

    void TurnOn() override;
    void TurnOff() override;
    /// Pause: the pause screen over a frozen game.
    void PauseButton();
    /// Back from the pause screen (or a pop-up): the HUD groups again and the stored time scale.
    void Unpause();
    bool Paused() const { return _paused; }
    void SetCollectedSkills();
    void SetShowRewardedSkillUpgrade(bool on) { _showRewardedSkillUpgrade = on; }
    bool ShowRewardedSkillUpgrade() const { return _showRewardedSkillUpgrade; }

    void OpenRevivePopUp();
    void CloseRevivePopUp();
    bool RevivePopUpOpen() const;
    void Revive();

    void OpenRewardedUpgradePopUp(const UpgradeSkillData& offer);
    void CloseRewardedUpgradePopUp();
    bool RewardedUpgradePopUpOpen() const;
    void SkillUpgradeClaimButton();
    void SkillUpgradeNoThanksButton();

    void OnLevelUp(const LevelUpEvent& e) override;
    void OnCoinCollected(const CoinCollectedEvent& e) override;
    void OnLevelReady(const LevelReadyEvent& e) override;
    void OnKillAll(const KillAllEvent& e) override;
    void OnSkillSelected(const SkillSelectedEvent& e) override;
    void OnReviveCompleted(const ReviveCompletedEvent& e) override;
    void OnBossKilled(const BossKilledEvent& e) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnAppPause(bool paused) override;

private:
    PlayerScript* Player() const;
    /// Whether the game is running under the player's hands (nothing open, time going).
    bool CanPause() const;
    bool MenuUp() const;
    class UIMainMenuManager* _mainMenu = nullptr;
    bool _on = true;
    EventHandler* _eventHandler = nullptr;
    std::uint32_t _moneyToken = 0;
    bool _moneySubscribed = false;
    bool _updateMoney = true;
    bool _moneyChanged = false;
    /// Seconds of real time between two saves of coins picked up while the run goes on.
    static constexpr double kMoneySaveSeconds = 10.0;
    void SaveMoney();
    bool _moneySaveDue = false;
    double _lastMoneySave = -kMoneySaveSeconds;
    bool _showRewardedSkillUpgrade = false;
    UpgradeSkillData _upgradeSkillData;
    /// The rewarded upgrade's stat lines and their text, kept between the times it opens.
    std::vector<SkillInfoData> _rewardedLines;
    std::string _rewardedText;
    float _previousTimeScale = 1.0f;
    bool _revivePressed = false;
    bool _paused = false;
    float _pauseButtonIn = -1;
    float _noThanksIn = -1;
    float _killAllTime = -1;
};

}  // namespace vesk
