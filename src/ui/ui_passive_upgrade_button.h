#pragma once
// One permanent-upgrade button of the main menu: its level, its effect with a prefix and suffix,
// and either its price (when the money covers it) or an ad offer (when not). A click reports the
// button's own type and whether the ad offer is showing.
#include <functional>
#include <string>

#include "core/vesk_component.h"
#include "progression/passive_upgrade_type.h"

namespace vesk {

class Entity;
class UiButton;
class UiText;

class UIPassiveUpgradeButton : public VeskComponent {
    VESK_COMPONENT(UIPassiveUpgradeButton)
public:
    UIPassiveUpgradeButton() = default;
    UIPassiveUpgradeButton(const UIPassiveUpgradeButton& o)
        : VeskComponent(o),
          passiveUpgradeType(o.passiveUpgradeType),
          effectPrefix(o.effectPrefix),
          effectSuffix(o.effectSuffix) {}

    PassiveUpgradeType passiveUpgradeType = PassiveUpgradeType::Health;
    UiButton* button = nullptr;
    UiText* levelText = nullptr;
    UiText* effectText = nullptr;
    UiText* costText = nullptr;
    Entity* moneyOffer = nullptr;
    Entity* adOffer = nullptr;
    std::string effectPrefix;
    std::string effectSuffix;

    using Callback = std::function<void(PassiveUpgradeType type, bool payWithAds)>;
    /// Shows `data` and reports clicks to `onClicked`.
    void Initialize(const PassiveUpgradeButtonData& data, Callback onClicked);
    /// What a click does now (the same as a press through the input).
    void OnClick();

    void OnStart() override;

private:
    Callback _onClicked;
    bool _bound = false;
};

/// The effect as the button shows it: no decimals ("F0").
std::string FormatEffect(float effect);

}  // namespace vesk
