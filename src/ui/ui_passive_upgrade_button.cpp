/*
 * Fills one upgrade button from its data and passes clicks to the callback given last.
 */
#include "ui/ui_passive_upgrade_button.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/entity.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace vesk {

std::string FormatEffect(float effect) {
    char buf[48];
    // Rounds to a whole number, so 12.7 gives "13"; the buffer holds even the longest finite
    // float.
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(effect));
    return buf;
}

void UIPassiveUpgradeButton::OnStart() {
    if (!button) button = GetEntity().GetComponent<UiButton>();
    if (button && !_bound) {
        button->OnClick.Add([this] { OnClick(); });
        _bound = true;
    }
}

void UIPassiveUpgradeButton::Initialize(const PassiveUpgradeButtonData& data, Callback onClicked) {
    _onClicked = std::move(onClicked);
    if (levelText) levelText->Text = "等级" + std::to_string(data.level);
    if (effectText) effectText->Text = effectPrefix + FormatEffect(data.effect) + effectSuffix;
    if (costText) costText->Text = std::to_string(data.cost);
    // The two offers are set to opposite states, and OnClick later reads the payment kind back
    // from adOffer. Without an adOffer a click reports payment with money.
    if (moneyOffer) moneyOffer->SetActive(data.canAfford);
    if (adOffer) adOffer->SetActive(!data.canAfford);
}

void UIPassiveUpgradeButton::OnClick() {
    if (_onClicked) _onClicked(passiveUpgradeType, adOffer && adOffer->ActiveSelf());
}

}  // namespace vesk
