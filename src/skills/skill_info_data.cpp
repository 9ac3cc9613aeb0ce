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
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != '%') digits.push_back(c);
    return std::strtof(digits.c_str(), nullptr);
}

}  // namespace

int SkillInfoData::GetDecimalCount(float value) {
    int count = 0;
    while (count < 3 && std::fabs(value - std::trunc(value)) > 0.001f) {
        value *= 10.0f;
        ++count;
    }
    return count;
}

std::string SkillInfoData::GetFormatedString(bool newLine) const {
    if (!IsUpgrade) return StatDisplayName + ": " + (newLine ? "\n" : "") + ToValue;

    const float from = ParseValue(FromValue);
    const float to = ParseValue(ToValue);
    const bool percent = ToValue.find('%') != std::string::npos;
    const float delta = std::fabs(to - from);
    const int decimals = std::max(GetDecimalCount(from), GetDecimalCount(to));
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", decimals, static_cast<double>(delta));
    std::string deltaText = to < from ? " - " : " + ";
    deltaText += number;
    if (percent) deltaText += '%';

    std::string out;
    StringExtensions::AppendColored(out, StatDisplayName, kWhite);
    StringExtensions::AppendColored(out, ": ", kWhite);
    if (newLine) out += '\n';
    StringExtensions::AppendColored(out, FromValue, kAmber);
    StringExtensions::AppendColored(out, deltaText, kGreen);
    return out;
}

}  // namespace vesk
