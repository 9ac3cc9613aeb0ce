/*
 * Spends saved money in a loop that prices the upgrades afresh for each purchase, then picks once
 * more for a rewarded ad. Both steps choose through Cheapest and note what they did in the
 * returned report.
 */
#include "game/menu_pilot.h"

#include "platform/scene/scene.h"
#include "progression/data_manager.h"
#include "progression/upgrade_manager.h"
#include "services/ad_wrapper.h"
#include "ui/ui_main_menu_manager.h"

namespace vesk {
namespace {

/// The cheapest of the three at the saved levels; ties go to the earlier type.
PassiveUpgradeType Cheapest(const UpgradeManager& upgrades, int& cost) {
    PassiveUpgradeType best = PassiveUpgradeType::Health;
    cost = upgrades.GetUpgradeCost(best);
    // Costs of 50, 40 and 40 give Damage, as only a strictly lower price replaces the pick.
    for (PassiveUpgradeType t : {PassiveUpgradeType::Damage, PassiveUpgradeType::OfflineEarnings}) {
        const int c = upgrades.GetUpgradeCost(t);
        if (c < cost) {
            cost = c;
            best = t;
        }
    }
    return best;
}

}  // namespace

MenuPilotReport MenuPilot::BuyUpgrades(Scene& scene) {
    MenuPilotReport report;
    UpgradeManager* upgrades = scene.FindComponent<UpgradeManager>();
    if (!upgrades || !DataManager::HasData()) return report;
    UIMainMenuManager* menu = scene.FindComponent<UIMainMenuManager>();
    for (;;) {
        int cost = 0;
        const PassiveUpgradeType t = Cheapest(*upgrades, cost);
        if (DataManager::GameData().money < cost) break;
        const int levelBefore = UpgradeManager::GetUpgradeLevel(t);
        if (menu)
            menu->PassiveUpgradeButton(t, false);
        else
            upgrades->TryUpgradePassive(t);
        // An unchanged level means the purchase did not go through; without this exit the loop
        // would retry the same upgrade forever.
        if (UpgradeManager::GetUpgradeLevel(t) == levelBefore) break;
        report.bought.push_back(t);
    }
    // Picked again, because the purchases above may have changed the prices.
    int cost = 0;
    const PassiveUpgradeType t = Cheapest(*upgrades, cost);
    AdWrapper* ads = scene.FindComponent<AdWrapper>();
    if (ads && ads->RewardedIsReady()) {
        report.adType = t;
        report.adRequested = true;
        if (menu)
            menu->PassiveUpgradeButton(t, true);
        else
            report.adRequested =
                ads->ShowRewarded([t] { UpgradeManager::UpgradePassive(t); }, nullptr,
                                  static_cast<RewardImpressionType>(static_cast<int>(t) + 2));
    }
    return report;
}

}  // namespace vesk
