#pragma once
// The stat lines of offers: what a new skill brings, what an upgrade changes, and the value texts
// of passive skills.
#include <string>
#include <vector>

#include "gameplay/active_skill_stats.h"
#include "gameplay/character_stats.h"
#include "gameplay/ui_display_type.h"
#include "skills/skill_info_data.h"

namespace vesk {

class SkillComparison {
public:
    /// With `from`: one upgrade line per stat that changes; without: one plain line per non-zero
    /// stat of `to`. Base stats, in enum order.
    static std::vector<SkillInfoData> CreateComparisonList(const ActiveSkillStats* from,
                                                           const ActiveSkillStats& to);

    /// CreateComparisonList into `lines`, reusing its entries' storage.
    static void FillComparisonList(const ActiveSkillStats* from, const ActiveSkillStats& to,
                                   std::vector<SkillInfoData>& lines);

    /// A passive skill's value line.
    static SkillInfoData GetStatString(StatType statType, float value, UIDisplayType displayType);
    /// A passive skill's upgrade line.
    static SkillInfoData GetStatDiffString(StatType statType, float oldValue, float newValue,
                                           UIDisplayType displayType);

    /// GetStatString and GetStatDiffString into `line`, reusing its texts' storage.
    static void FillStatString(SkillInfoData& line, StatType statType, float value,
                               UIDisplayType displayType);
    static void FillStatDiffString(SkillInfoData& line, StatType statType, float oldValue, float newValue,
                                   UIDisplayType displayType);

    /// |v| as an integer when its fraction is at most 0.00001, otherwise with two decimals.
    static std::string FormatValue(float v);
    /// "+" (when asked and positive), |value| (x 100 with "%" for Percentage), as an integer when
    /// the fraction is at most 0.001, otherwise with two decimals. Another display type fails with
    /// ArgumentOutOfRangeError("displayType").
    static std::string GetStatString2(float value, UIDisplayType displayType, bool addPrefix);
};

}  // namespace vesk
