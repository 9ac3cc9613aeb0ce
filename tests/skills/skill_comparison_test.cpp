/*
 * Checks the text shown for skill stats, from single numbers up to whole lines. One test builds
 * comparison lists from two sets of stats, the next covers how numbers, percentages and signs are
 * written, and the last renders SkillInfoData as plain or coloured text. The tests share no state.
 */
#include <gtest/gtest.h>

#include "skills/skill_comparison.h"
#include "skills/skill_info_data.h"

namespace vesk {
namespace {

using T = ActiveSkillStatType;

TEST(SkillComparison, NewSkillListsItsNonZeroStatsAndAnUpgradeOnlyWhatChanges) {
    ActiveSkillStats level0, level1;
    level0[T::Damage] = 10;
    level0[T::Cooldown] = 1.5f;
    level0[T::SpawnCount] = 1;
    level1 = level0;
    level1[T::Damage] = 12;
    level1[T::SpawnCount] = 2;

    // A null first argument means there is no earlier level to compare with, so the non-zero stats
    // are listed and not marked as upgrades.
    auto fresh = SkillComparison::CreateComparisonList(nullptr, level0);
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[0].StatDisplayName, "伤害");
    EXPECT_FALSE(fresh[0].IsUpgrade);
    EXPECT_EQ(fresh[0].ToValue, "10");
    EXPECT_EQ(fresh[1].StatDisplayName, "冷却时间");
    EXPECT_EQ(fresh[1].FromValue, "1.50");
    EXPECT_EQ(fresh[2].StatDisplayName, "数量");

    auto upgrade = SkillComparison::CreateComparisonList(&level0, level1);
    ASSERT_EQ(upgrade.size(), 2u);  // the cooldown does not change
    EXPECT_TRUE(upgrade[0].IsUpgrade);
    EXPECT_EQ(upgrade[0].FromValue, "10");
    EXPECT_EQ(upgrade[0].ToValue, "12");
    EXPECT_EQ(upgrade[1].StatDisplayName, "数量");
}

TEST(SkillComparison, ValueTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // The sign is dropped, so -1.5 reads 1.50, and 2.000001 is near enough to a whole number to
    // lose its decimals.
    for (const Case& c : {Case{2.000001f, "2"}, Case{-1.5f, "1.50"}, Case{0.25f, "0.25"}, Case{30, "30"}})
        EXPECT_EQ(SkillComparison::FormatValue(c.value), c.text) << c.value;

    EXPECT_EQ(SkillComparison::GetStatString2(0.1f, UIDisplayType::Percentage, true), "+10%");
    EXPECT_EQ(SkillComparison::GetStatString2(0.125f, UIDisplayType::Percentage, true), "+12.50%");
    // A negative value gets neither a plus nor a minus, even with the sign asked for.
    EXPECT_EQ(SkillComparison::GetStatString2(-0.2f, UIDisplayType::Percentage, true), "20%");
    EXPECT_EQ(SkillComparison::GetStatString2(3, UIDisplayType::AsIs, true), "+3");
    EXPECT_EQ(SkillComparison::GetStatString2(3, UIDisplayType::AsIs, false), "3");
    EXPECT_THROW(SkillComparison::GetStatString2(1, static_cast<UIDisplayType>(2), true),
                 ArgumentOutOfRangeError);

    const SkillInfoData line =
        SkillComparison::GetStatDiffString(StatType::DamageMultiplier, 0.1f, 0.2f, UIDisplayType::Percentage);
    EXPECT_TRUE(line.IsUpgrade);
    EXPECT_EQ(line.FromValue, "+10%");
    EXPECT_EQ(line.ToValue, "+20%");
    const SkillInfoData single = SkillComparison::GetStatString(StatType::HpRegen, 2, UIDisplayType::AsIs);
    EXPECT_EQ(single.StatDisplayName, "每5秒回复生命值");
    EXPECT_EQ(single.ToValue, "+2");
}

TEST(SkillInfoData, FormattedLines) {
    const SkillInfoData plain{"伤害", false, "10", "10"};
    EXPECT_EQ(plain.GetFormatedString(false), "伤害: 10");
    EXPECT_EQ(plain.GetFormatedString(true), "伤害: \n10");

    // The gain is worked out from the two texts: 12.5% less 10% leaves 2.5%, with the percent sign
    // kept.
    const SkillInfoData percent{"伤害", true, "10%", "12.5%"};
    EXPECT_EQ(percent.GetFormatedString(true),
              "<color=#FFFFFFFF>伤害</color><color=#FFFFFFFF>: </color>\n<color=#FFC200FF>10%</color>"
              "<color=#00FF00FF> + 2.5%</color>");

    // A drop from 2 to 1.75 shows a minus but keeps the same green as a rise.
    const SkillInfoData down{"冷却时间", true, "2", "1.75"};
    EXPECT_NE(down.GetFormatedString(false).find("<color=#00FF00FF> - 0.25</color>"), std::string::npos);

    struct Case {
        float value;
        int decimals;
    };
    // Digits past the third decimal do not count: 0.1234 needs 3 and 2.0004 needs 0.
    for (const Case& c : {Case{10, 0}, Case{12.5f, 1}, Case{1.75f, 2}, Case{0.1234f, 3}, Case{2.0004f, 0}})
        EXPECT_EQ(SkillInfoData::GetDecimalCount(c.value), c.decimals) << c.value;
}

}  // namespace
}  // namespace vesk
