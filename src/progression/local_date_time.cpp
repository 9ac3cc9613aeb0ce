/*
 * Turns an instant into local date-and-time text with a UTC offset, and reads such text back to
 * seconds since 1970. Both directions meet in DaysFromCivil, which makes a day count from calendar
 * fields: formatting uses it to work out the offset, parsing to get the instant. The parser walks
 * the text with one shared position, which Digits and Char move forward only on success, and
 * checks the field ranges before it computes with them. Text without an offset goes through mktime
 * instead and so depends on the device's zone.
 */
#include "progression/local_date_time.h"

#include <cstdio>
#include <ctime>

namespace vesk {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm): no time zone, no
// timegm (not everywhere), no 2038 limit.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so a leap day is the last day of its year and needs no special
    // case. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and the result
    // is 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// m must be 1 to 12, since it indexes the table; the parser tests the month first.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

/// Reads exactly `n` digits at `pos`.
bool Digits(std::string_view s, std::size_t& pos, int n, int& out) {
    if (pos + static_cast<std::size_t>(n) > s.size()) return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char c = s[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(n);
    out = v;
    return true;
}

bool Char(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string FormatLocalDateTime(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is what the local fields say minus the instant: right in every zone and season.
    const std::int64_t asUtc = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
                               local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const std::int64_t offsetMinutes = (asUtc - unixSeconds) / 60;
    // The sign is printed apart from the hours: -30 minutes gives 0 hours, which would lose it.
    // -90 prints as -01:30.
    const std::int64_t absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  offsetMinutes < 0 ? '-' : '+', static_cast<int>(absMinutes / 60),
                  static_cast<int>(absMinutes % 60));
    return buf;
}

std::optional<std::int64_t> ParseLocalDateTime(std::string_view s) {
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!Digits(s, pos, 4, y) || !Char(s, pos, '-') || !Digits(s, pos, 2, mo) || !Char(s, pos, '-') ||
        !Digits(s, pos, 2, d))
        return std::nullopt;
    if (pos >= s.size()) return std::nullopt;
    const bool iso = s[pos] == 'T';
    if (!iso && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!Digits(s, pos, 2, h) || !Char(s, pos, ':') || !Digits(s, pos, 2, mi) || !Char(s, pos, ':') ||
        !Digits(s, pos, 2, sec))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    const std::int64_t fields = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec;
    if (!iso) {
        if (pos != s.size()) return std::nullopt;
        // The old form is local time of this device.
        std::tm local{};
        local.tm_year = y - 1900;
        local.tm_mon = mo - 1;
        local.tm_mday = d;
        local.tm_hour = h;
        local.tm_min = mi;
        local.tm_sec = sec;
        // -1 lets mktime decide whether daylight saving time applied at that date.
        local.tm_isdst = -1;
        const std::time_t t = std::mktime(&local);
        if (t == static_cast<std::time_t>(-1)) return std::nullopt;
        return static_cast<std::int64_t>(t);
    }
    if (pos < s.size() && s[pos] == 'Z' && pos + 1 == s.size()) return fields;
    if (pos >= s.size() || (s[pos] != '+' && s[pos] != '-')) return std::nullopt;
    const int sign = s[pos] == '-' ? -1 : 1;
    ++pos;
    int oh = 0, om = 0;
    if (!Digits(s, pos, 2, oh) || !Char(s, pos, ':') || !Digits(s, pos, 2, om) || pos != s.size())
        return std::nullopt;
    if (oh > 18 || om > 59) return std::nullopt;
    // Local time is ahead of UTC by the offset, so it is subtracted: 19:04:05+01:00 is 18:04:05
    // UTC.
    return fields - sign * (oh * 3600 + om * 60);
}

}  // namespace vesk
