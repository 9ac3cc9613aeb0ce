/*
 * Checks how a skill's stats combine with its owner's, how the stat container guards its index and
 * copies itself, and which display names the stat kinds have. Base values go into
 * ActiveSkillStats, bonuses into CharacterStats, and the modified getters join the two at the
 * moment of the call.
 */
#include <gtest/gtest.h>

#include "gameplay/active_skill_stats.h"
#include "gameplay/character_stats.h"
#include "skills/stat_type_string_converter.h"

namespace vesk {
namespace {

using T = ActiveSkillStatType;

TEST(ActiveSkillStats, OwnerStatsScaleEachKindByItsRule) {
    CharacterStats owner;
    owner.Set(StatType::DamageMultiplier, 2);
    owner.Set(StatType::CooldownMultiplier, 0.5f);
    owner.Set(StatType::DurationMultiplier, 1.5f);
    owner.Set(StatType::SpellRadiusMultiplier, 3);
    owner.Set(StatType::ProjectileSpeedMultiplier, 4);
    owner.Set(StatType::ExtraProjectile, 2);

    ActiveSkillStats s;
    // With the same base of 10 everywhere and a different multiplier for each rule, a result shows
    // which bonus was applied.
    for (int i = 0; i < ActiveSkillStats::kCount; ++i) s[i] = 10;

    struct Case {
        T type;
        float expected;
    };
    // Most bonuses multiply, as in 10 * 0.5 = 5 for the cooldown, but extra projectiles add: 10 +
    // 2 = 12. AreaDps shares the damage multiplier, and the kinds left at 10 take no bonus.
    const Case cases[] = {
        {T::Damage, 20},         {T::HealAmount, 10}, {T::AreaDps, 20},           {T::Cooldown, 5},
        {T::Duration, 15},       {T::Radius, 30},     {T::ProjectileSpeed, 40},   {T::SpawnCount, 12},
        {T::KnockBackForce, 10}, {T::JumpCount, 10},  {T::PassThroughAmount, 10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(s.GetModifiedStat(c.type, owner), c.expected) << static_cast<int>(c.type);
}

TEST(ActiveSkillStats, CountsTruncateTowardZero) {
    CharacterStats owner;
    ActiveSkillStats s;
    s[T::SpawnCount] = 2.9f;
    EXPECT_EQ(s.GetModifiedCount(T::SpawnCount, owner), 2);
    // Tells truncation from rounding down, which would give -1 here.
    s[T::SpawnCount] = -0.5f;
    EXPECT_EQ(s.GetModifiedCount(T::SpawnCount, owner), 0);
}

TEST(ActiveSkillStats, KindsOutsideTheEnumFail) {
    CharacterStats owner;
    ActiveSkillStats s;
    // Caught by hand instead of with EXPECT_THROW so that the parameter name in the error can be
    // checked too.
    try {
        s.GetModifiedStat(T::StatTypeCount, owner);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "type");
    }
    EXPECT_THROW(s[11], IndexOutOfRangeError);
    EXPECT_THROW(s[-1], IndexOutOfRangeError);
    EXPECT_THROW(StatTypeStringConverter::GetDisplayName(T::StatTypeCount), ArgumentOutOfRangeError);
    EXPECT_THROW(StatTypeStringConverter::GetDisplayName(static_cast<StatType>(11)), ArgumentOutOfRangeError);
}

TEST(ActiveSkillStats, CopyFromReplacesEveryValue) {
    ActiveSkillStats a, b;
    // Distinct non-zero values make a skipped or swapped slot show up, and the 99 set below must
    // be overwritten.
    for (int i = 0; i < ActiveSkillStats::kCount; ++i) b[i] = static_cast<float>(i + 1);
    a[T::Damage] = 99;
    a.CopyFrom(b);
    for (int i = 0; i < ActiveSkillStats::kCount; ++i) EXPECT_EQ(a[i], static_cast<float>(i + 1));
}

TEST(StatTypeStringConverter, DisplayNamesOfBothEnums) {
    EXPECT_EQ(StatTypeStringConverter::GetDisplayName(T::Damage), "伤害");
    EXPECT_EQ(StatTypeStringConverter::GetDisplayName(T::HealAmount), "Heal");
    EXPECT_EQ(StatTypeStringConverter::GetDisplayName(T::PassThroughAmount), "通过计数");
    EXPECT_EQ(StatTypeStringConverter::GetDisplayName(StatType::HpRegen), "每5秒回复生命值");
    EXPECT_EQ(StatTypeStringConverter::GetDisplayName(StatType::MaxHpMultiplier), "最大生命");
}

}  // namespace
}  // namespace vesk
