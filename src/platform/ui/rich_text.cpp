/*
 * Turns UTF-8 text with optional colour tags into a flat list of characters, each with its code
 * and, inside a span, its colour. ParseRichText walks the text once, at each step consuming a tag
 * or decoding one character through DecodeUtf8. Whatever is not a valid tag falls through and
 * comes out as ordinary text.
 */
#include "platform/ui/rich_text.h"

#include "platform/ui/ui_color.h"

namespace vesk {

// Needs i < s.size(), as the first byte is read unchecked. It moves i by at least one byte, so a
// caller's loop ends; malformed input gives U+FFFD and skips a single byte, so decoding resumes at
// the next one. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC and i moves by 3.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0)
        len = 2, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0)
        len = 3, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0)
        len = 4, cp = b0 & 0x07;
    else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are malformed.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 would decode to 0, below the two-byte minimum 0x80, so it is refused.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

namespace {

constexpr int kMaxDepth = 16;

/// Recognises "<color=VALUE>" (VALUE optionally quoted) at `i`; returns the tag length or 0.
std::size_t OpenTag(std::string_view s, std::size_t i, glm::vec4& color) {
    constexpr std::string_view kOpen = "<color=";
    if (s.compare(i, kOpen.size(), kOpen) != 0) return 0;
    const std::size_t start = i + kOpen.size();
    const std::size_t end = s.find('>', start);
    if (end == std::string_view::npos) return 0;
    std::string_view value = s.substr(start, end - start);
    // Only a matching pair of quotes is stripped.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!ParseColor(value, color)) return 0;
    // Counts the closing bracket too: "<color=red>" at 0 has it at 10 and returns 11.
    return end + 1 - i;
}

}  // namespace

void ParseRichText(std::string_view text, bool rich, std::vector<RichChar>& out) {
    out.clear();
    glm::vec4 stack[kMaxDepth];
    int depth = 0;  // may exceed kMaxDepth; deeper spans keep the deepest stored colour
    constexpr std::string_view kClose = "</color>";
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            glm::vec4 c;
            if (const std::size_t n = OpenTag(text, i, c)) {
                if (depth < kMaxDepth) stack[depth] = c;
                // Counted even when the colour was not stored, so that closing tags still pair up:
                // at depth 17 the colour of level 16 applies, and one close returns to level 16.
                ++depth;
                i += n;
                continue;
            }
            // A closing tag with no open span is kept as text.
            if (depth > 0 && text.compare(i, kClose.size(), kClose) == 0) {
                --depth;
                i += kClose.size();
                continue;
            }
        }
        RichChar rc;
        rc.Code = DecodeUtf8(text, i);
        if (depth > 0) {
            rc.HasColor = true;
            rc.Color = stack[(depth < kMaxDepth ? depth : kMaxDepth) - 1];
        }
        out.push_back(rc);
    }
}

}  // namespace vesk
