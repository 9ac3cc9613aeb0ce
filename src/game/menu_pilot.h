#pragma once
// What the autoplay pilot does in the main menu before a run, by one fixed rule:
//   1. while some upgrade is affordable, buy the cheapest (ties: Health, Damage, OfflineEarnings);
//   2. then, when the ad back-end has a rewarded ad ready, take the cheapest upgrade once more for
//      that ad (granted at once with no ads, when the placeholder is answered with fake or
//      simulated ads, never when the ad is skipped).
// It goes through the menu's own button handler when the scene has a main menu, so the menu's
// refresh and its ad placement run as they do for a player; otherwise through the upgrade rules.
#include <vector>

#include "progression/passive_upgrade_type.h"

namespace vesk {

class Scene;

struct MenuPilotReport {
    std::vector<PassiveUpgradeType> bought;  ///< with coins, in order
    bool adRequested = false;
    PassiveUpgradeType adType = PassiveUpgradeType::Health;
};

class MenuPilot {
public:
    static MenuPilotReport BuyUpgrades(Scene& scene);
};

}  // namespace vesk
