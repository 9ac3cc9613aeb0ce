#pragma once
// Rich-text colour helpers for interface texts.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace vesk {

class StringExtensions {
public:
    /// "#RRGGBBAA" in upper-case hexadecimal; each channel clamped to [0, 1] and rounded from x 255.
    static std::string ColorHexFromColor(const glm::vec4& color);
    /// "<color=#RRGGBBAA>text</color>".
    static std::string AddColor(std::string_view text, const glm::vec4& col);
    /// The same, appended to `out` (no allocation once `out` has room).
    static void AppendColored(std::string& out, std::string_view text, const glm::vec4& col);
};

}  // namespace vesk
