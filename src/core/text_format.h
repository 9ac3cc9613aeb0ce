#pragma once
// Composite formatting of interface and log texts: "Lv.{0} {1:F2}" with numbered arguments.
//   {i}        the argument as is (floats in their shortest form that reads back the same value)
//   {i:F<n>}   fixed point with n decimals (2 when n is omitted)
//   {i:N<n>}   fixed point with thousands separators ("1,234.50")
//   {i:P<n>}   the value times 100 with n decimals and a percent sign ("12.5%")
//   {i:D<n>}   an integer padded with zeros to at least n digits
//   {{ and }}  literal braces
// Arguments may be integers, bools, floats, doubles and strings; a format on a string is ignored.
// A malformed format string, or an index without an argument, throws std::invalid_argument naming
// the position. FormatTo appends to a caller's string, so a reused string does not allocate.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace vesk {

struct FormatArg {
    enum class Kind : int { Signed = 0, Unsigned = 1, Float = 2, Double = 3, Text = 4, Bool = 5 };
    Kind kind = Kind::Signed;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    std::string_view s{};

    template <class V>
    static FormatArg From(const V& v) {
        FormatArg a;
        if constexpr (std::is_same_v<V, bool>) {
            a.kind = Kind::Bool;
            a.i = v ? 1 : 0;
        } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
            a.kind = Kind::Signed;
            a.i = static_cast<long long>(v);
        } else if constexpr (std::is_integral_v<V>) {
            a.kind = Kind::Unsigned;
            a.u = static_cast<unsigned long long>(v);
        } else if constexpr (std::is_enum_v<V>) {
            a.kind = Kind::Signed;
            a.i = static_cast<long long>(v);
        } else if constexpr (std::is_same_v<V, float>) {
            a.kind = Kind::Float;
            a.d = static_cast<double>(v);
        } else if constexpr (std::is_floating_point_v<V>) {
            a.kind = Kind::Double;
            a.d = static_cast<double>(v);
        } else {
            static_assert(std::is_convertible_v<const V&, std::string_view>,
                          "unsupported format argument type");
            a.kind = Kind::Text;
            a.s = std::string_view(v);
        }
        return a;
    }
};

/// Appends the formatted text to `out`.
void FormatArgsTo(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
void FormatTo(std::string& out, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> packed{FormatArg::From(args)...};
    FormatArgsTo(out, format, std::span<const FormatArg>(packed.data(), packed.size()));
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    std::string out;
    FormatTo(out, format, args...);
    return out;
}

/// Shortest decimal text that reads back as the same float ("0.6", "1", "1E+20" as "1e+20").
void AppendNumber(std::string& out, float value);
/// Shortest decimal text that reads back as the same double.
void AppendNumber(std::string& out, double value);

}  // namespace vesk
