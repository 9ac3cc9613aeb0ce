/*
 * Turns composite format strings such as "{0,8:F2}", and single numbers, into text appended to the
 * caller's string. FormatArgsTo copies plain text, parses each item and passes its argument and
 * format to AppendArg, which picks a writer by argument kind and format letter. The writers only
 * append, so FormatArgsTo can measure an item by how much the string grew and pad it afterwards. A
 * malformed format string ends in Bad, which throws; text appended before that stays in the
 * string.
 */
#include "core/text_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace vesk {
namespace {

// Keeps the stack buffers large enough: the longest text in AppendFixed is a sign, 309 integer
// digits, the point and 99 + 40 decimals, 450 characters of 640.
constexpr int kMaxDigits = 99;

[[noreturn]] void Bad(std::size_t pos, const char* what) {
    throw std::invalid_argument("bad format string at position " + std::to_string(pos) + ": " + what);
}

// True means the text is already written and the caller must stop, since the digit code after it
// needs a finite value.
bool NonFinite(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

// Shortest round-trip digits of v (v > 0) via %e at growing precision; `exp` is the decimal
// exponent of the first digit. Returns the number of digits written to `digits` (no trailing zeros).
template <class F>
int ShortestDigits(F v, int maxPrecision, char (&digits)[32], int& exp) {
    char buf[64];
    for (int p = 1; p <= maxPrecision; ++p) {
        // %e prints one digit before the point, so p - 1 decimals make p significant digits. 0.1f
        // stops at p = 1 with "1e-01"; 9 digits for a float and 17 for a double are enough for any
        // value to read back.
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        F back;
        if constexpr (std::is_same_v<F, float>)
            back = std::strtof(buf, nullptr);
        else
            back = std::strtod(buf, nullptr);
        if (back == v) break;
    }
    int n = 0;
    const char* c = buf;
    for (; *c && *c != 'e'; ++c)
        if (*c != '.') digits[n++] = *c;
    // atoi takes the sign along: "1.5e-03" gives the digits "15" and exp -3.
    exp = *c == 'e' ? std::atoi(c + 1) : 0;
    while (n > 1 && digits[n - 1] == '0') --n;
    return n;
}

// The shortest text that reads back as v: plain decimals for exponents -4 to 14, otherwise
// scientific as "1.5E+20".
template <class F>
void AppendShortest(std::string& out, F v, int maxPrecision) {
    if (NonFinite(out, static_cast<double>(v))) return;
    // signbit, unlike v < 0, also catches negative zero, which comes out as "-0".
    if (std::signbit(v)) out += '-';
    if (v == 0) {
        out += '0';
        return;
    }
    char digits[32];
    int exp = 0;
    const int n = ShortestDigits(std::fabs(v), maxPrecision, digits, exp);
    if (exp > -5 && exp < 15) {
        if (exp < 0) {
            // 0.0015 has the digits "15" and exp -3, so two zeros go between the point and the
            // digits.
            out += "0.";
            out.append(static_cast<std::size_t>(-exp - 1), '0');
            out.append(digits, static_cast<std::size_t>(n));
        } else if (n <= exp + 1) {
            // 1500 has the digits "15" and exp 3, so two zeros fill the places up to the units.
            out.append(digits, static_cast<std::size_t>(n));
            out.append(static_cast<std::size_t>(exp + 1 - n), '0');
        } else {
            // 12.5 has the digits "125" and exp 1, so two digits go before the point.
            out.append(digits, static_cast<std::size_t>(exp + 1));
            out += '.';
            out.append(digits + exp + 1, static_cast<std::size_t>(n - exp - 1));
        }
        return;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out.append(digits + 1, static_cast<std::size_t>(n - 1));
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    out += e;
}

// Adds one unit in the last place of the digits s[0..len) such as "-12.49" (giving "-12.50");
// returns the new length. `s` has room for one more character.
std::size_t IncrementMagnitude(char* s, std::size_t len) {
    std::size_t i = len;
    while (i > 0) {
        char& c = s[--i];
        if (c == '.') continue;
        // Stepping back over the sign makes the insertion below land behind it.
        if (c == '-') {
            ++i;
            break;
        }
        if (c == '9') {
            c = '0';
            if (i == 0) break;
            continue;
        }
        ++c;
        return len;
    }
    // Reached only when every digit was a 9 and is now 0: "-9.99" has become "-0.00", and a 1
    // inserted at index 1 makes it "-10.00".
    std::memmove(s + i + 1, s + i, len - i);
    s[i] = '1';
    return len + 1;
}

// Fixed point with `decimals` digits, halves rounded away from zero as the usual composite
// formatting does (printf alone rounds exact halves to even: 2.5 -> "2"). Works in stack buffers.
void AppendFixed(std::string& out, double v, int decimals, bool group) {
    if (NonFinite(out, v)) return;
    // 309 integer digits at most, plus the decimals and 40 more to recognise an exact half: a half
    // at the next digit shows as 5 followed only by zeros, and a double that is not a half cannot
    // come that close to one.
    char wide[640];
    const int wideLen = std::snprintf(wide, sizeof wide, "%.*f", decimals + 40, v);
    const char* dot = std::strchr(wide, '.');
    const std::size_t dotIdx = static_cast<std::size_t>(dot - wide);
    // Index of the first digit to be dropped: for 0.125 with 2 decimals the point is at 1 and next
    // is 4, the "5".
    const std::size_t next = dotIdx + static_cast<std::size_t>(decimals) + 1;
    bool tie = wide[next] == '5';
    for (std::size_t k = next + 1; tie && k < static_cast<std::size_t>(wideLen); ++k)
        if (wide[k] != '0') tie = false;
    char s[640];
    std::size_t len;
    if (tie) {
        // Cuts the text before the dropped digit, and before the point when no decimals are
        // wanted: 0.125 becomes "0.12" and then "0.13", 2.5 becomes "2" and then "3".
        len = decimals == 0 ? dotIdx : next;
        std::memcpy(s, wide, len);
        len = IncrementMagnitude(s, len);
    } else {
        len = static_cast<std::size_t>(std::snprintf(s, sizeof s, "%.*f", decimals, v));
    }
    if (!group) {
        // The tie branch leaves s without a terminating null, so len alone marks its end.
        out.append(s, len);
        return;
    }
    const std::size_t start = s[0] == '-' ? 1 : 0;
    std::size_t intEnd = start;
    while (intEnd < len && s[intEnd] != '.') ++intEnd;
    out.append(s, start);
    const std::size_t intLen = intEnd - start;
    for (std::size_t k = 0; k < intLen; ++k) {
        // A comma goes wherever a multiple of three digits remains: 1234567 gets one before k = 1
        // and k = 4, giving "1,234,567".
        if (k > 0 && (intLen - k) % 3 == 0) out += ',';
        out += s[start + k];
    }
    out.append(s + intEnd, len - intEnd);
}

void AppendInteger(std::string& out, const FormatArg& a, int minDigits) {
    const bool neg = a.kind == FormatArg::Kind::Signed && a.i < 0;
    // Negating in unsigned arithmetic keeps the most negative value defined, whose magnitude does
    // not fit the signed type.
    unsigned long long mag =
        a.kind == FormatArg::Kind::Signed
            ? (neg ? 0ULL - static_cast<unsigned long long>(a.i) : static_cast<unsigned long long>(a.i))
            : a.u;
    char buf[32];
    const int len = std::snprintf(buf, sizeof buf, "%llu", mag);
    if (neg) out += '-';
    // The sign does not count towards minDigits: -5 with D3 gives "-005".
    if (len < minDigits) out.append(static_cast<std::size_t>(minDigits - len), '0');
    out += buf;
}

double AsDouble(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Signed:
            return static_cast<double>(a.i);
        case FormatArg::Kind::Unsigned:
            return static_cast<double>(a.u);
        default:
            return a.d;
    }
}

// Text and booleans return before the format is looked at, so even an unknown format letter is
// accepted for them.
void AppendArg(std::string& out, const FormatArg& a, std::string_view spec, std::size_t specPos) {
    using K = FormatArg::Kind;
    if (a.kind == K::Text) {
        out += a.s;  // strings ignore a format
        return;
    }
    if (a.kind == K::Bool) {
        out += a.i ? "True" : "False";
        return;
    }
    const bool integral = a.kind == K::Signed || a.kind == K::Unsigned;
    if (spec.empty()) {
        // A float is searched at float precision: 0.1f gives "0.1", while the same value taken as
        // a double would need "0.10000000149011612".
        if (integral)
            AppendInteger(out, a, 0);
        else if (a.kind == K::Float)
            AppendShortest(out, static_cast<float>(a.d), 9);
        else
            AppendShortest(out, a.d, 17);
        return;
    }
    const char kind = static_cast<char>(spec[0] & ~0x20);  // upper case
    // -1 stands for no digits given, which "F" needs to tell its default of 2 from the explicit 0
    // of "F0".
    int digits = -1;
    if (spec.size() > 1) {
        digits = 0;
        for (std::size_t k = 1; k < spec.size(); ++k) {
            if (spec[k] < '0' || spec[k] > '9') Bad(specPos + k, "expected digits after the format letter");
            digits = digits * 10 + (spec[k] - '0');
            // Checking after each digit also keeps the sum from overflowing on a long run of
            // digits.
            if (digits > kMaxDigits) Bad(specPos + k, "too many digits requested");
        }
    }
    switch (kind) {
        case 'F':
            AppendFixed(out, AsDouble(a), digits < 0 ? 2 : digits, false);
            return;
        case 'N':
            AppendFixed(out, AsDouble(a), digits < 0 ? 2 : digits, true);
            return;
        case 'P':
            // Scaled before rounding, so the decimals count in the percentage: 12.5 gives
            // "1,250.00%".
            AppendFixed(out, AsDouble(a) * 100.0, digits < 0 ? 2 : digits, true);
            out += '%';
            return;
        case 'D':
            if (!integral) Bad(specPos, "D applies to integers only");
            AppendInteger(out, a, digits < 0 ? 0 : digits);
            return;
        case 'G':
            // Plain "G" and "G0" both fall through to the shortest form.
            if (digits > 0) {
                char buf[512];
                std::snprintf(buf, sizeof buf, "%.*g", digits, AsDouble(a));
                out += buf;
            } else if (integral) {
                AppendInteger(out, a, 0);
            } else if (a.kind == K::Float) {
                AppendShortest(out, static_cast<float>(a.d), 9);
            } else {
                AppendShortest(out, a.d, 17);
            }
            return;
        default:
            Bad(specPos, "unknown format (expected F, N, P, D or G)");
    }
}

}  // namespace

void AppendNumber(std::string& out, float value) {
    AppendShortest(out, value, 9);
}
void AppendNumber(std::string& out, double value) {
    AppendShortest(out, value, 17);
}

void FormatArgsTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = format[i];
        // Doubled braces stand for one: "{{{0}}}" writes a brace, the argument and a brace.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Bad(i, "'}' without '{' (write '}}' for a brace)");
        }
        if (c != '{') {
            // Copy the run of plain text in one go.
            std::size_t j = i;
            while (j < n && format[j] != '{' && format[j] != '}') ++j;
            out.append(format.data() + i, j - i);
            i = j;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // Remembers the opening brace so that an index out of range is reported there, after the
        // whole item has parsed.
        const std::size_t open = i++;
        if (i >= n || format[i] < '0' || format[i] > '9') Bad(i, "expected an argument index after '{'");
        std::size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            if (index > 1000000) Bad(i, "argument index too large");
            ++i;
        }
        while (i < n && format[i] == ' ') ++i;
        int width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ') ++i;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') Bad(i, "expected a width after ','");
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i] - '0');
                if (width > 1000) Bad(i, "width too large");
                ++i;
            }
            while (i < n && format[i] == ' ') ++i;
        }
        std::string_view spec;
        std::size_t specPos = i;
        if (i < n && format[i] == ':') {
            specPos = ++i;
            while (i < n && format[i] != '}' && format[i] != '{') ++i;
            spec = format.substr(specPos, i - specPos);
            if (spec.empty()) Bad(specPos, "empty format after ':'");
        }
        // Also catches a "{" inside the format, where the scan above stops, and a string that ends
        // within the item.
        if (i >= n || format[i] != '}') Bad(i, "expected '}' to close the item");
        ++i;
        if (index >= args.size())
            Bad(open, ("argument index " + std::to_string(index) + " but " + std::to_string(args.size()) +
                       " argument(s) given")
                          .c_str());
        // An offset stays valid when appending reallocates the string; a pointer or iterator would
        // not.
        const std::size_t before = out.size();
        AppendArg(out, args[index], spec, specPos);
        const std::size_t len = out.size() - before;
        // The width is a minimum and longer text is never cut: "{0,6:F1}" with 2.5 puts three
        // spaces before "2.5", and a width of -6 puts them after it.
        if (static_cast<std::size_t>(width) > len) {
            const std::size_t pad = static_cast<std::size_t>(width) - len;
            if (left)
                out.append(pad, ' ');
            else
                out.insert(before, pad, ' ');
        }
    }
}

}  // namespace vesk
