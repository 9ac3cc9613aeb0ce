/*
 * Turns a stored time text and the current clock into a coin offer, or into a flag saying why
 * there is none.
 */
#include "progression/offline_earnings.h"

#include <cmath>
#include <limits>

#include "progression/local_date_time.h"

namespace vesk {

int OfflineEarningsFor(double hours, float coinsPerHour) {
    // Negated so that a NaN fails the test too and pays nothing.
    if (!(hours >= 1.0)) return 0;
    const double raw = hours * static_cast<double>(coinsPerHour);
    if (!(raw > 0.0)) return 0;  // also NaN
    const double top = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::nearbyint(raw >= top ? top : raw));
}

OfflineEarningsCheck CheckOfflineEarnings(std::string_view lastOpen, std::int64_t nowSeconds,
                                          float coinsPerHour) {
    OfflineEarningsCheck c;
    const std::optional<std::int64_t> then = ParseLocalDateTime(lastOpen);
    if (!then) {
        c.unreadable = true;
        return c;
    }
    // Fractions count: 5400 seconds are 1.5 hours, which at 3 coins per hour is 4.5 and pays 4.
    c.hours = static_cast<double>(nowSeconds - *then) / 3600.0;
    if (c.hours < 0) {
        c.clockBehind = true;
        return c;
    }
    c.earnings = OfflineEarningsFor(c.hours, coinsPerHour);
    return c;
}

}  // namespace vesk
