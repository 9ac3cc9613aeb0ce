/*
 * Converts interface colours between float RGBA, packed 32-bit words and text. Packing and
 * unpacking share one byte order, red lowest, while the name table keeps red in the highest of its
 * three bytes, so ParseColor splits those entries with its own shifts instead of UnpackColor.
 */
#include "platform/ui/ui_color.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vesk {
namespace {

std::uint32_t Channel(float v) {
    // Clamping first keeps the result in 0..255, so PackColor's shifts can't spill it into a
    // neighbouring channel; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    std::uint32_t rgb;
};

// The names the game writes, with their usual web values.
constexpr NamedColor kNames[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF},     {"red", 0xFF0000},      {"lime", 0x00FF00},
    {"green", 0x008000}, {"blue", 0x0000FF},      {"yellow", 0xFFFF00},   {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF},  {"magenta", 0xFF00FF},   {"fuchsia", 0xFF00FF},  {"orange", 0xFFA500},
    {"gray", 0x808080},  {"grey", 0x808080},      {"silver", 0xC0C0C0},   {"purple", 0x800080},
    {"brown", 0xA52A2A}, {"maroon", 0x800000},    {"navy", 0x000080},     {"olive", 0x808000},
    {"teal", 0x008080},  {"lightblue", 0xADD8E6}, {"darkblue", 0x0000A0},
};

// Only `a` is lowered, so `b` must already be lower case, as the names in kNames are.
bool EqualsIgnoreCase(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    // Both must end together: "re" and "reddish" don't match "red".
    return i == a.size() && b[i] == 0;
}

}  // namespace

std::uint32_t PackColor(const glm::vec4& c) {
    return Channel(c.r) | (Channel(c.g) << 8) | (Channel(c.b) << 16) | (Channel(c.a) << 24);
}

glm::vec4 UnpackColor(std::uint32_t p) {
    return {static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>((p >> 24) & 0xFF) / 255.0f};
}

bool ParseColor(std::string_view text, glm::vec4& out) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        // The even length also keeps hex[i + 1] in range below.
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 1, so six digits give an opaque colour.
        float ch[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // "80" gives 8 · 16 + 0 = 128, about 0.502.
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    for (const NamedColor& n : kNames) {
        if (EqualsIgnoreCase(text, n.name)) {
            out = {static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f,
                   static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(n.rgb & 0xFF) / 255.0f, 1.0f};
            return true;
        }
    }
    return false;
}

}  // namespace vesk
