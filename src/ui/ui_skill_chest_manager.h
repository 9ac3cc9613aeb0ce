#pragma once
// The skill-chest screen: a spinning icon settles on the main reward, two bonus rewards are
// revealed one after the other, then the player takes the main reward, or all three after a
// rewarded advertisement. The game is frozen while it is open and runs again at full speed after.
#include <string>
#include <vector>

#include "core/vesk_component.h"
#include "run/i_event_listener.h"
#include "skills/skill_infos.h"
#include "ui/i_ui_manager.h"

namespace vesk {

class Entity;
class UiImage;
class UiText;
class UiButton;
class PlayerScript;
class EventHandler;

class UISkillChestManager : public VeskComponent, public IUIManager, public IEventListener {
    VESK_COMPONENT(UISkillChestManager)
public:
    UISkillChestManager() = default;
    UISkillChestManager(const UISkillChestManager& o) : VeskComponent(o), IUIManager(o), IEventListener(o) {}

    Entity* parent = nullptr;
    UiImage* rewardSkillImage = nullptr;
    UiText* rewardNameText = nullptr;
    /// Total spin time and the time between two icons of the spin (real seconds).
    float rewardAnimTime = 1.2f;
    float stepTime = 0.08f;
    Entity* earnedObject = nullptr;
    float earnedTime = 0.3f;
    std::vector<Entity*> bonusSkillObjects;
    std::vector<UiImage*> bonusSkillImage;
    UiButton* getOneButton = nullptr;
    UiButton* getAllButton = nullptr;
    /// The coin reward's icon.
    std::string moneySprite = "icons/coin.png";

    void TurnOn() override;
    void TurnOff() override;
    bool IsOn() const;
    /// Starts the spin (the screen's opening does).
    void SelectRewardSkill();
    void GetOne();
    void GetAll();
    const std::vector<SkillInfos>& Rewards() const { return _skillInfosList; }
    bool Spinning() const { return _phase == Phase::Spin; }

    void OnLevelReady(const LevelReadyEvent& e) override;
    void OnSkillChestCollected(const SkillChestCollectedEvent& e) override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    enum class Phase : int { Off = 0, Spin, Settle, Reveal, GetAll, GetOne, Done };
    void ShowSprite(UiImage* image, const SkillInfos& reward);
    void SelectBonus();
    PlayerScript* Player() const;
    EventHandler* _eventHandler = nullptr;
    PlayerScript* _player = nullptr;
    std::vector<SkillInfos> _skillInfosList;
    Phase _phase = Phase::Off;
    float _wait = 0;
    float _spun = 0;
    int _revealed = 0;
    const std::string* _shown = nullptr;
    bool _adShowing = false;
};

}  // namespace vesk
