/*
 * Turns one stat line into display text. A plain line is the name and value without colour, while
 * an upgrade line parses both value texts back into numbers and shows the old value followed by
 * the signed change. Since the change comes from the texts, it agrees with the figures as
 * displayed rather than with the unrounded stats.
 */
#include "skills/skill_info_data.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <glm/vec4.hpp>

#include "core/string_extensions.h"

namespace vesk {

namespace {

const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kAmber{1.0f, 194.0f / 255.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

/// The number in a value text, with every percent sign removed (0 when there is none).
float ParseValue(const std::string& text) {
    // Texts of up to 63 characters fit here with their terminator, so the usual case needs no heap
    // allocation; longer ones take the string path.
    char digits[64];
    if (text.size() >= sizeof digits) {
        std::string copy;
        for (char c : text)
            if (c != '%') copy.push_back(c);
        return std::strtof(copy.c_str(), nullptr);
    }
    std::size_t n = 0;
    for (char c : text)
        if (c != '%') digits[n++] = c;
    digits[n] = '\0';
    return std::strtof(digits, nullptr);
}

}  // namespace

int SkillInfoData::GetDecimalCount(float value) {
    int count = 0;
    // The tolerance applies to the scaled value: 2.5 has fraction 0.5, becomes 25 and stops at one
    // decimal.
    while (count < 3 && std::fabs(value - std::trunc(value)) > 0.001f) {
        value *= 10.0f;
        ++count;
    }
    return count;
}

std::string SkillInfoData::GetFormatedString(bool newLine) const {
    std::string out;
    AppendFormatedString(out, newLine);
    return out;
}

void SkillInfoData::AppendFormatedString(std::string& out, bool newLine) const {
    if (!IsUpgrade) {
        out += StatDisplayName;
        out += ": ";
        if (newLine) out += '\n';
        out += ToValue;
        return;
    }
    // "10%" to "12.5%" gives delta 2.5 and max(0, 1) = 1 decimal, so the change reads " + 2.5%".
    const float from = ParseValue(FromValue);
    const float to = ParseValue(ToValue);
    const bool percent = ToValue.find('%') != std::string::npos;
    const float delta = std::fabs(to - from);
    const int decimals = std::max(GetDecimalCount(from), GetDecimalCount(to));
    char deltaText[80];
    // The sign comes from the prefix, which is why delta is absolute; equal values show " + 0".
    std::snprintf(deltaText, sizeof deltaText, "%s%.*f%s", to < from ? " - " : " + ", decimals,
                  static_cast<double>(delta), percent ? "%" : "");

    StringExtensions::AppendColored(out, StatDisplayName, kWhite);
    StringExtensions::AppendColored(out, ": ", kWhite);
    if (newLine) out += '\n';
    StringExtensions::AppendColored(out, FromValue, kAmber);
    StringExtensions::AppendColored(out, deltaText, kGreen);
}

}  // namespace vesk
