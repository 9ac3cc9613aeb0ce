/*
 * Writes colours as hexadecimal and wraps text in colour tags. The appending functions do the
 * work, and the two that return a string call them on an empty one.
 */
#include "core/string_extensions.h"

#include <cmath>

namespace vesk {
namespace {
void AppendHex(std::string& out, const glm::vec4& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '#';
    for (int i = 0; i < 4; ++i) {
        float c = color[i];
        c = c > 0 ? (c < 1 ? c : 1.0f) : 0.0f;  // NaN goes to 0 as well
        // The clamp keeps v within 0 to 255, so two digits suffice: 0.5 gives 127.5, rounded to
        // 128 and written as 80.
        const int v = static_cast<int>(std::nearbyint(c * 255.0f));
        out += kDigits[(v >> 4) & 15];
        out += kDigits[v & 15];
    }
}
}  // namespace

std::string StringExtensions::ColorHexFromColor(const glm::vec4& color) {
    std::string s;
    AppendHex(s, color);
    return s;
}

std::string StringExtensions::AddColor(std::string_view text, const glm::vec4& col) {
    std::string s;
    AppendColored(s, text, col);
    return s;
}

void StringExtensions::AppendColored(std::string& out, std::string_view text, const glm::vec4& col) {
    out += "<color=";
    AppendHex(out, col);
    out += '>';
    out += text;
    out += "</color>";
}

}  // namespace vesk
