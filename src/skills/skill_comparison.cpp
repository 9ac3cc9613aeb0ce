/*
 * Turns stat values into display lines for skill screens. The Fill functions write into lines the
 * caller keeps, so strings from an earlier call can reuse their storage, while the returning
 * versions wrap them around a fresh object. Active skill stats go through FormatValueInto as plain
 * numbers; single stats go through StatString2Into, which adds a percent sign and a plus as asked.
 */
#include "skills/skill_comparison.h"

#include <cmath>
#include <cstdio>

#include "platform/base/errors.h"
#include "skills/stat_type_string_converter.h"

namespace vesk {

namespace {

/// |v| as FormatValue writes it, into `out`.
void FormatValueInto(std::string& out, float v) {
    v = std::fabs(v);
    const float whole = std::trunc(v);
    char buf[64];
    // A fraction up to 0.00001 counts as whole: 3 gives "3", while 2.5 gives "2.50".
    if (v - whole <= 0.00001f)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(whole));
    else
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    out.assign(buf);
}

/// GetStatString2 into `out`.
void StatString2Into(std::string& out, float value, UIDisplayType displayType, bool addPrefix) {
    // Percentages are stored as fractions: 0.25 becomes 25 and, with the prefix, "+25%"; 0.125
    // becomes "+12.50%".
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
            // Thrown before `out` is touched, so the caller's text stays as it was.
            throw ArgumentOutOfRangeError("displayType");
    }
    // Zero gets no plus sign even when a prefix is asked for.
    const char* prefix = addPrefix && value > 0 ? "+" : "";
    char buf[80];
    if (shown - std::trunc(shown) <= 0.001f)
        std::snprintf(buf, sizeof buf, "%s%lld%s", prefix, static_cast<long long>(shown), suffix);
    else
        std::snprintf(buf, sizeof buf, "%s%.2f%s", prefix, static_cast<double>(shown), suffix);
    out.assign(buf);
}

}  // namespace

std::string SkillComparison::FormatValue(float v) {
    std::string out;
    FormatValueInto(out, v);
    return out;
}

std::vector<SkillInfoData> SkillComparison::CreateComparisonList(const ActiveSkillStats* from,
                                                                 const ActiveSkillStats& to) {
    std::vector<SkillInfoData> lines;
    FillComparisonList(from, to, lines);
    return lines;
}

// Without `from`, lists each nonzero stat of `to`; with it, only the stats that differ. Lines
// follow the order of the stat enum.
void SkillComparison::FillComparisonList(const ActiveSkillStats* from, const ActiveSkillStats& to,
                                         std::vector<SkillInfoData>& lines) {
    // Counts the lines written in this call; entries from this index on are left over from before.
    std::size_t count = 0;
    // The next line, written over an entry left from before when there is one.
    auto next = [&]() -> SkillInfoData& {
        // Growing the vector may move its entries, so a reference from next() holds only until the
        // next call.
        if (count == lines.size()) lines.emplace_back();
        return lines[count++];
    };
    for (int i = 0; i < ActiveSkillStats::kCount; ++i) {
        const std::string_view name =
            StatTypeStringConverter::GetDisplayName(static_cast<ActiveSkillStatType>(i));
        if (from) {
            const float diff = to[i] - (*from)[i];
            // NaN has to be tested apart, since it compares unequal to zero and would otherwise
            // produce a line.
            if (diff == 0.0f || std::isnan(diff)) continue;
            SkillInfoData& line = next();
            line.StatDisplayName.assign(name);
            // Set for a difference in either direction. A change from 10 to 12.5 gives "10" and
            // "12.50".
            line.IsUpgrade = true;
            FormatValueInto(line.FromValue, (*from)[i]);
            FormatValueInto(line.ToValue, to[i]);
        } else if (to[i] != 0.0f && !std::isnan(to[i])) {
            SkillInfoData& line = next();
            line.StatDisplayName.assign(name);
            line.IsUpgrade = false;
            FormatValueInto(line.FromValue, to[i]);
            // With nothing to compare, both fields carry the same text.
            line.ToValue.assign(line.FromValue);
        }
    }
    // Drops what a longer earlier list left behind: after five lines, a call that writes three
    // removes the last two.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(count), lines.end());
}

std::string SkillComparison::GetStatString2(float value, UIDisplayType displayType, bool addPrefix) {
    std::string out;
    StatString2Into(out, value, displayType, addPrefix);
    return out;
}

SkillInfoData SkillComparison::GetStatString(StatType statType, float value, UIDisplayType displayType) {
    SkillInfoData line;
    FillStatString(line, statType, value, displayType);
    return line;
}

SkillInfoData SkillComparison::GetStatDiffString(StatType statType, float oldValue, float newValue,
                                                 UIDisplayType displayType) {
    SkillInfoData line;
    FillStatDiffString(line, statType, oldValue, newValue, displayType);
    return line;
}

// Both value fields get the same text, and IsUpgrade is cleared because a reused line may still
// have it set.
void SkillComparison::FillStatString(SkillInfoData& line, StatType statType, float value,
                                     UIDisplayType displayType) {
    StatString2Into(line.ToValue, value, displayType, true);
    line.StatDisplayName.assign(StatTypeStringConverter::GetDisplayName(statType));
    line.IsUpgrade = false;
    line.FromValue.assign(line.ToValue);
}

void SkillComparison::FillStatDiffString(SkillInfoData& line, StatType statType, float oldValue,
                                         float newValue, UIDisplayType displayType) {
    // An unknown display type throws in this first call, before any field of the line has changed.
    StatString2Into(line.FromValue, oldValue, displayType, true);
    StatString2Into(line.ToValue, newValue, displayType, true);
    line.StatDisplayName.assign(StatTypeStringConverter::GetDisplayName(statType));
    line.IsUpgrade = true;
}

}  // namespace vesk
