#pragma once
// The offer screen: the starting choice and every level-up choice, one offer per button. Taking an
// offer applies it, tells the screen's close listeners and announces the choice.
#include <string>
#include <vector>

#include "core/vesk_component.h"
#include "platform/base/callback_list.h"
#include "ui/offer.h"

namespace vesk {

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

    ScreenOffer UpgradeSkillData;
    CallbackList<const ScreenOffer&> OnClicked;

    void Init(const ScreenOffer& offer);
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
    std::string moneySkillSprite = "ui/coin.png";
    CallbackList<> OnClose;

    /// Draws the possible offers onto the buttons (the starting options when `skillPool` is
    /// given, level-up offers otherwise); the coin offer on the first button when none is possible.
    void Show(SkillRepository* skillRepository, PlayerScript* player,
              const std::vector<SkillInfo*>* skillPool);
    void OnButtonClicked(const ScreenOffer& offer);
    void OnMoneyButtonClicked(const ScreenOffer& offer);
    /// Applies an offer; with `createEvent` the close listeners hear it and the choice is announced.
    void OnSkillCollected(const ScreenOffer& offer, bool createEvent);
    /// The offer taken last (what the rewarded extra upgrade repeats).
    const ScreenOffer& LastOffer() const { return _lastOffer; }

    void OnStart() override;

private:
    EventHandler* _eventHandler = nullptr;
    SkillRepository* _repository = nullptr;
    PlayerScript* _player = nullptr;
    std::vector<ScreenOffer> _offers;
    ScreenOffer _lastOffer;
};

}  // namespace vesk
