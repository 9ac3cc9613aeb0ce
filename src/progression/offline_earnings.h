#pragma once
// Coins earned while the app was away: hours since the stored time x the offline-earnings effect
// (coins per hour), rounded to the nearest integer with ties to even, when at least an hour has
// passed. The product is clamped to the int range before it is converted, so a very long absence
// or a huge level pays the most coins there are instead of a wrapped or undefined amount.
#include <cstdint>
#include <string_view>

namespace vesk {

struct OfflineEarningsCheck {
    /// Coins to offer; 0: no offer.
    int earnings = 0;
    double hours = 0;
    /// The stored time cannot be read: store now, so absences count again from here.
    bool unreadable = false;
    /// The stored time lies in the future (the clock was set back): store now, or no absence
    /// would count until the clock caught up.
    bool clockBehind = false;
    bool StoreNow() const { return unreadable || clockBehind; }
};

/// hours x coinsPerHour, clamped to [0, int max] and rounded half to even; 0 below one hour.
int OfflineEarningsFor(double hours, float coinsPerHour);

/// The check made when the app comes back: `lastOpen` is the saved text, `nowSeconds` the clock.
OfflineEarningsCheck CheckOfflineEarnings(std::string_view lastOpen, std::int64_t nowSeconds,
                                          float coinsPerHour);

}  // namespace vesk
