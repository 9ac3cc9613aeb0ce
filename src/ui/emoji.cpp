/*
 * Replaces emoji names written between colons with the UTF-8 bytes of the emoji. A table pairs
 * names with code points, and its encoded strings are built once, at the first successful lookup,
 * and kept for the life of the program. Lookup returns views into those strings, while Translate
 * copies them into a new text.
 */
#include "ui/emoji.h"

#include <array>
#include <cstdint>
#include <utility>

namespace vesk {

namespace {
// Splits the code point into groups of six bits, lowest last, behind a lead byte that tells the
// length. 0x26AB takes three bytes, E2 9A AB; 0x1F525 takes four, F0 9F 94 A5. The value itself is
// not checked, so table entries must be valid code points.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The table as the texts were written against it ("joy" and "wink" share one emoji).
constexpr std::array<std::pair<std::string_view, char32_t>, 31> kTable{{
    {"grin", 0x1F601},          {"smile", 0x1F605},
    {"sweat_smile", 0x1F602},   {"joy", 0x1F609},
    {"wink", 0x1F609},          {"star_struck", 0x1F929},
    {"zany_face", 0x1F92A},     {"money_mouth_face", 0x1F911},
    {"smirk", 0x1F60F},         {"unamused", 0x1F612},
    {"drooling_face", 0x1F924}, {"exploding_head", 0x1F92F},
    {"partying_face", 0x1F973}, {"sunglasses", 0x1F60E},
    {"flushed", 0x1F633},       {"smiling_imp", 0x1F608},
    {"poop", 0x1F4A9},          {"ghost", 0x1F47B},
    {"see_no_evil", 0x1F648},   {"hear_no_evil", 0x1F649},
    {"speak_no_evil", 0x1F64A}, {"100", 0x1F4AF},
    {"fire", 0x1F525},          {"black_circle", 0x26AB},
    {"muscle", 0x1F4AA},        {"pleading_face", 0x1F97A},
    {"stopwatch", 0x23F1},      {"eyes", 0x1F440},
    {"scream", 0x1F631},        {"heart_eyes", 0x1F60D},
    {"triumph", 0x1F624},
}};

// Entry i belongs to kTable[i]. The array is static and never changed after it is built, which
// keeps the views handed out by Lookup valid.
const std::array<std::string, kTable.size()>& Encoded() {
    static const std::array<std::string, kTable.size()> encoded = [] {
        std::array<std::string, kTable.size()> e;
        for (std::size_t i = 0; i < kTable.size(); ++i) e[i] = Utf8(kTable[i].second);
        return e;
    }();
    return encoded;
}
}  // namespace

// Names must match exactly, including case. The empty view for an unknown name is what makes
// Translate drop it.
std::string_view Emoji::Lookup(std::string_view name) {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (kTable[i].first == name) return Encoded()[i];
    return {};
}

std::string Emoji::Translate(std::string_view inp) {
    std::string out;
    // Enough for the whole result: an emoji takes at most four bytes, and the shortest name,
    // "100", takes five with its colons. A name of one letter would break this, at the cost of a
    // reallocation.
    out.reserve(inp.size());
    std::size_t i = 0;
    while (i < inp.size()) {
        if (inp[i] != ':') {
            out += inp[i++];
            continue;
        }
        // Colons pair up from left to right, whatever stands between them, so an ordinary colon
        // can pair with the opening one of a later name: "10:30 :fire:" becomes "10fire".
        const std::size_t close = inp.find(':', i + 1);
        if (close == std::string_view::npos) {
            out.append(inp.substr(i + 1));  // a lone ':' goes, the rest stays
            break;
        }
        out.append(Lookup(inp.substr(i + 1, close - i - 1)));
        // Steps past the closing colon so that it can't open the next name; ":fire::eyes:" gives
        // both emoji.
        i = close + 1;
    }
    return out;
}

}  // namespace vesk
