#include "skills/skill_comparison.h"

#include <cmath>
#include <cstdio>

#include "platform/base/errors.h"
#include "skills/stat_type_string_converter.h"

namespace vesk {

namespace {

std::string Fixed2(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

std::string Integer(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    return buf;
}

}  // namespace

std::string SkillComparison::FormatValue(float v) {
    v = std::fabs(v);
    const float whole = std::trunc(v);
    if (v - whole <= 0.00001f) return Integer(whole);
    return Fixed2(v);
}

std::vector<SkillInfoData> SkillComparison::CreateComparisonList(const ActiveSkillStats* from,
                                                                 const ActiveSkillStats& to) {
    std::vector<SkillInfoData> lines;
    for (int i = 0; i < ActiveSkillStats::kCount; ++i) {
        const std::string name(StatTypeStringConverter::GetDisplayName(static_cast<ActiveSkillStatType>(i)));
        if (from) {
            const float diff = to[i] - (*from)[i];
            if (diff != 0.0f && !std::isnan(diff))
                lines.push_back(SkillInfoData{name, true, FormatValue((*from)[i]), FormatValue(to[i])});
        } else if (to[i] != 0.0f && !std::isnan(to[i])) {
            const std::string value = FormatValue(to[i]);
            lines.push_back(SkillInfoData{name, false, value, value});
        }
    }
    return lines;
}

std::string SkillComparison::GetStatString2(float value, UIDisplayType displayType, bool addPrefix) {
    const std::string prefix = addPrefix && value > 0 ? "+" : "";
    float shown;
    const char* suffix;
    switch (displayType) {
        case UIDisplayType::Percentage:
            shown = std::fabs(value) * 100.0f;
            suffix = "%";
            break;
        case UIDisplayType::AsIs:
            shown = std::fabs(value);
            suffix = "";
            break;
        default:
            throw ArgumentOutOfRangeError("displayType");
    }
    const std::string number = shown - std::trunc(shown) <= 0.001f ? Integer(shown) : Fixed2(shown);
    return prefix + number + suffix;
}

SkillInfoData SkillComparison::GetStatString(StatType statType, float value, UIDisplayType displayType) {
    const std::string text = GetStatString2(value, displayType, true);
    return SkillInfoData{std::string(StatTypeStringConverter::GetDisplayName(statType)), false, text, text};
}

SkillInfoData SkillComparison::GetStatDiffString(StatType statType, float oldValue, float newValue,
                                                 UIDisplayType displayType) {
    return SkillInfoData{std::string(StatTypeStringConverter::GetDisplayName(statType)), true,
                         GetStatString2(oldValue, displayType, true),
                         GetStatString2(newValue, displayType, true)};
}

}  // namespace vesk
