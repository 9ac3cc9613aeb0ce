#pragma once
// The placement of a rewarded ad (the names are also the analytics identifiers) and the ad
// network's result of showing one.
#include <string>

namespace vesk {

enum class RewardImpressionType : int {
    rw_revive_impression = 0,
    rw_success_multiplied_claim_impression = 1,
    rw_passive_health_upgrade_impression = 2,
    rw_passive_damage_upgrade_impression = 3,
    rw_passive_offline_earnings_upgrade_impression = 4,
    rw_claim_offline_earnings_multiplied_claim_impression = 5,
    rw_claim_skill_upgrade_impression = 6,
    rw_chest_all_claim_impression = 7,
};

/// Every result other than Skipped counts as watched.
enum class RewardResult : int { Failed = 0, Skipped = 1, Finished = 2 };

/// The value's name; null for a value outside the set.
inline const char* NameOf(RewardImpressionType t) {
    static const char* const names[] = {"rw_revive_impression",
                                        "rw_success_multiplied_claim_impression",
                                        "rw_passive_health_upgrade_impression",
                                        "rw_passive_damage_upgrade_impression",
                                        "rw_passive_offline_earnings_upgrade_impression",
                                        "rw_claim_offline_earnings_multiplied_claim_impression",
                                        "rw_claim_skill_upgrade_impression",
                                        "rw_chest_all_claim_impression"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 8 ? names[i] : nullptr;
}

/// The value's name; a value outside the set as its number.
inline std::string ToString(RewardImpressionType t) {
    const char* name = NameOf(t);
    return name ? name : std::to_string(static_cast<int>(t));
}

/// The value's name; null for a value outside the set.
inline const char* NameOf(RewardResult r) {
    static const char* const names[] = {"Failed", "Skipped", "Finished"};
    const int i = static_cast<int>(r);
    return i >= 0 && i < 3 ? names[i] : nullptr;
}

inline std::string ToString(RewardResult r) {
    const char* name = NameOf(r);
    return name ? name : std::to_string(static_cast<int>(r));
}

}  // namespace vesk
