#pragma once
// The offer screen: the starting choice and every level-up choice, one offer per button. Taking an
// offer applies it, tells the screen's close listeners and announces the choice.
#include <string>
#include <vector>

#include "core/vesk_component.h"
#include "platform/base/callback_list.h"
#include "skills/money_skill.h"
#include "skills/upgrade_offers.h"
#include "skills/upgrade_skill_data.h"

namespace vesk {

class UIParticle;

class UiButton;
class UiImage;
class UiText;
class PlayerScript;
class SkillRepository;
class SkillInfo;
class EventHandler;

class UIUpgradeButton : public VeskComponent {
    VESK_COMPONENT(UIUpgradeButton)
public:
    UIUpgradeButton() = default;
    UIUpgradeButton(const UIUpgradeButton& o)
        : VeskComponent(o),
          button(o.button),
          titleText(o.titleText),
          levelText(o.levelText),
          skillImage(o.skillImage),
          descriptionText(o.descriptionText) {}

    UiButton* button = nullptr;
    UiText* titleText = nullptr;
    UiText* levelText = nullptr;
    UiImage* skillImage = nullptr;
    UiText* descriptionText = nullptr;

    /// The offer shown.
    ::vesk::UpgradeSkillData UpgradeSkillData;
    CallbackList<const ::vesk::UpgradeSkillData&> OnClicked;

    void Init(const ::vesk::UpgradeSkillData& offer);
    void OnStart() override;
    void OnClick();

private:
    bool _bound = false;
};

class UIUpgradeMenuManager : public VeskComponent {
    VESK_COMPONENT(UIUpgradeMenuManager)
public:
    UIUpgradeMenuManager() = default;
    UIUpgradeMenuManager(const UIUpgradeMenuManager& o) : VeskComponent(o), Buttons(o.Buttons) {}

    std::vector<UIUpgradeButton*> Buttons;
    /// The coin offer's title and icon.
    std::string moneySkillTitle = "金币";
    std::string moneySkillSprite = "icons/coin.png";
    /// Coins flying from the coin offer to the counter (only a show: the offer pays at once).
    UIParticle* uiParticle = nullptr;
    CallbackList<> OnClose;

    /// Draws the possible offers onto the buttons (the starting options when `skillPool` is
    /// given, level-up offers otherwise); the coin offer on the first button when none is possible.
    void Show(SkillRepository* skillRepository, PlayerScript* player,
              const std::vector<SkillInfo*>* skillPool);
    void OnButtonClicked(const UpgradeSkillData& offer);
    void OnMoneyButtonClicked(const UpgradeSkillData& offer);
    /// Applies an offer; with `createEvent` the close listeners hear it and the choice is announced.
    void OnSkillCollected(const UpgradeSkillData& offer, bool createEvent);
    /// The offer taken last (what the rewarded extra upgrade repeats).
    const UpgradeSkillData& LastOffer() const { return _lastOffer; }

    void OnStart() override;

private:
    EventHandler* _eventHandler = nullptr;
    SkillRepository* _repository = nullptr;
    PlayerScript* _player = nullptr;
    MoneySkill _money;
    OfferDraw _draw;
    UpgradeSkillData _lastOffer;
};

}  // namespace vesk
