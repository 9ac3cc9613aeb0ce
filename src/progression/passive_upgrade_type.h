#pragma once
// The three permanent upgrades bought between runs, and what the upgrade screen shows of one.

namespace vesk {

enum class PassiveUpgradeType : int {
    Health = 0,
    Damage = 1,
    OfflineEarnings = 2,
};

/// "Health", "Damage", "OfflineEarnings" (the names analytics receives); "Unknown" otherwise.
inline const char* ToString(PassiveUpgradeType type) {
    switch (type) {
        case PassiveUpgradeType::Health:
            return "Health";
        case PassiveUpgradeType::Damage:
            return "Damage";
        case PassiveUpgradeType::OfflineEarnings:
            return "OfflineEarnings";
    }
    return "Unknown";
}

struct PassiveUpgradeButtonData {
    int level = 0;           ///< current level
    float effect = 0;        ///< effect at the current level
    int cost = 0;            ///< price of the next level
    bool canAfford = false;  ///< money >= cost
};

}  // namespace vesk
