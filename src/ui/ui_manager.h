#pragma once
// The in-run flow: a run begins frozen; the first touch opens the starting choice; after the choice
// the next touch starts time. Level-ups are queued and each opens the offer screen 1.5 s of game
// time later, one at a time; after a choice, now and then, a rewarded extra upgrade is offered.
// A death offers a revive (while revives are left and an advertisement is ready), else failure.
#include <cstdint>
#include <vector>

#include "gameplay/character_stats.h"

#include "core/vesk_component.h"
#include "core/vesk_timer.h"
#include "run/i_event_listener.h"

namespace vesk {

class Entity;
class UiText;
class UIIngameMenuManager;
class UIPauseMenuManager;
class UIFailMenuManager;
class UIUpgradeMenuManager;
class EventHandler;
class SkillRepository;
class PlayerScript;
class IRunController;

class UIManager : public VeskComponent, public IEventListener {
    VESK_COMPONENT(UIManager)
public:
    UIManager() = default;
    UIManager(const UIManager& o) : VeskComponent(o), IEventListener(o) {}
    LateGroup GetLateGroup() const override { return LateGroup::Interface; }

    Entity* startingSkillTitle = nullptr;
    UiText* levelUpText = nullptr;
    Entity* levelUpEntity = nullptr;
    VeskTimer rewardedUpgradeOfferTimer;

    UIIngameMenuManager* ingameMenu = nullptr;
    UIPauseMenuManager* pauseMenu = nullptr;
    UIFailMenuManager* failMenu = nullptr;
    UIUpgradeMenuManager* upgradeMenu = nullptr;
    IRunController* runController = nullptr;

    /// The game level-up delay before the offer screen opens.
    static constexpr float kLevelUpDelay = 1.5f;

    bool StartingSkillSelected() const { return _startingSkillSelected; }
    bool UpgradeMenuOpen() const { return _upgradeMenuOpen; }
    bool CanStart() const { return _canStart; }
    void SetCanStart(bool on) { _canStart = on; }
    int ReviveConsumed() const { return _reviveConsumed; }
    int PendingLevelUps() const { return static_cast<int>(_levelUpEvents.size()); }
    /// Frozen until a touch: before the starting choice, and after every choice.
    bool WaitingForTouch() const;

    void ShowUpgrade();
    void LevelUpComplete();

    void OnLevelUp(const LevelUpEvent& e) override;
    void OnPlayerDeath(const PlayerDeathEvent& e) override;
    void OnLevelReady(const LevelReadyEvent& e) override;
    void OnSkillSelected(const SkillSelectedEvent& e) override;
    void OnReviveCompleted(const ReviveCompletedEvent& e) override;

    /// The hero's starting stats from the saved upgrades and the remote scales.
    static CharacterStats StartingStats();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    bool TouchedThisFrame(bool& outsideUi) const;
    EventHandler* _eventHandler = nullptr;
    SkillRepository* _skillRepository = nullptr;
    PlayerScript* _player = nullptr;
    std::vector<LevelUpEvent> _levelUpEvents;
    /// Game times at which a queued level-up's delay ends.
    std::vector<double> _showAt;
    int _reviveConsumed = 0;
    bool _startingSkillSelected = true;
    bool _showLevelUp = false;
    bool _upgradeMenuOpen = false;
    bool _rewardedSkillMenuOpen = false;
    bool _canStart = false;
    bool _ready = false;
    bool _closeRegistered = false;
    std::uint32_t _upgradeToken = 0;
};

}  // namespace vesk
