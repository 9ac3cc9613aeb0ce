#pragma once
// The saved record's date-and-time text: ISO 8601 local time with its offset from UTC
// ("2026-12-25T19:04:05+01:00"). The older "YYYY-MM-DD HH:MM:SS" form (local time, no offset) is
// still read, so a record written by an earlier build keeps its offline time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

/// `unixSeconds` as local time with its offset, e.g. "2026-12-25T19:04:05+01:00".
std::string FormatLocalDateTime(std::int64_t unixSeconds);

/// Seconds since 1970-01-01 UTC of a stored text, or nothing when it is neither form, has a field
/// out of range (month 13, 31 April, 25:00, an offset beyond 18 hours) or trailing text.
std::optional<std::int64_t> ParseLocalDateTime(std::string_view text);

}  // namespace vesk
