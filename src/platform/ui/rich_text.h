#pragma once
// Text as the interface draws it: UTF-8 decoded to code points, with the colour spans of the
// rich-text tags <color=#RRGGBBAA>…</color>, <color=#RRGGBB>…</color> and <color=name>…</color>
// (nested spans allowed). A '<' that does not start a valid tag, and an unmatched closing tag, are
// kept as text.
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace vesk {

struct RichChar {
    char32_t Code = 0;
    glm::vec4 Color{1.0f};
    bool HasColor = false;  ///< false: drawn in the text's own colour
};

/// Decodes one code point at `i` and advances `i`; malformed bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

/// Fills `out` (cleared first). Without `rich`, tags are plain text.
void ParseRichText(std::string_view text, bool rich, std::vector<RichChar>& out);

}  // namespace vesk
