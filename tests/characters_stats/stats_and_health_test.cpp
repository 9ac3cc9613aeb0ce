// Character stats with their ranges, stat modifiers, and whole-point health accounting.
#include <limits>

#include <gtest/gtest.h>

#include "characters/hp_component.h"
#include "characters/stat_modifier.h"
#include "gameplay/character_stats.h"
#include "platform/base/errors.h"

namespace vesk::test {
namespace {

// Runs one record through its whole life: defaults, writes that clamp, refused indexes, a copy
// into a second record, and a reset.
TEST(CharacterStatsTest, DefaultsAndClampedWrites) {
    CharacterStats s;
    for (int i = 0; i < kStatTypeCount; ++i) {
        const auto t = static_cast<StatType>(i);
        // These three are amounts, not factors, so they start at 0, while the multipliers start at
        // 1 and change nothing.
        const bool zero =
            t == StatType::ExtraProjectile || t == StatType::DamageReduction || t == StatType::HpRegen;
        EXPECT_EQ(s[t], zero ? 0.0f : 1.0f) << i;
    }
    struct Case {
        StatType type;
        float written, stored;
    } cases[] = {
        {StatType::CooldownMultiplier, 5, 2},
        {StatType::MovementSpeedMultiplier, 0, 0.1f},
        {StatType::DamageReduction, 1.5f, 1},
        {StatType::ExtraProjectile, 31, 30},
        {StatType::CollectionDistanceMultiplier, 500, 500},
        {StatType::DurationMultiplier, 0.01f, 0.05f},
        {StatType::MaxHpMultiplier, 1.25f, 1.25f},
    };
    // All cases write to the same record and each touches a different stat, so the stored results
    // are still in it when ResetTo copies it below.
    for (const Case& c : cases) {
        s.Set(c.type, c.written);
        EXPECT_FLOAT_EQ(s[c.type], c.stored) << static_cast<int>(c.type);
    }
    // Valid indexes run from 0 to 10, so 11 is the first one past the end. An index out of range
    // throws on writing and on reading, whereas a value out of range is only clamped.
    EXPECT_THROW(s.Set(static_cast<StatType>(11), 1), ArgumentOutOfRangeError);
    EXPECT_THROW((void)s[static_cast<StatType>(-1)], ArgumentOutOfRangeError);

    // ResetTo copies values only; the copy's ranges still clamp later writes.
    CharacterStats copy;
    copy.ResetTo(s);
    EXPECT_FLOAT_EQ(copy[StatType::CooldownMultiplier], 2.0f);
    EXPECT_FLOAT_EQ(copy[StatType::MovementSpeedMultiplier], 0.1f);
    copy.Set(StatType::DamageReduction, -1);
    EXPECT_EQ(copy[StatType::DamageReduction], 0.0f);
    copy.Reset();
    EXPECT_EQ(copy[StatType::CooldownMultiplier], 1.0f);
}

// Each Apply reads the base, which stays unchanged, and adds its share to the modified record. The
// result therefore does not compound when several modifiers act on one stat.
TEST(StatModifierTest, ModifiersAddToTheModifiedRecordFromTheBase) {
    CharacterStats base, modified;
    base.Set(StatType::DamageMultiplier, 2.0f);
    modified.ResetTo(base);
    const StatModifier tenPercent("Might", StatType::DamageMultiplier, 0.1f, StatCombineOperation::Multiply,
                                  0);
    tenPercent.Apply(base, modified);
    tenPercent.Apply(base, modified);
    EXPECT_FLOAT_EQ(modified[StatType::DamageMultiplier], 2.4f);  // 2 + 2 x 0.1 twice, not 2 x 1.1 x 1.1

    // Sum adds the base again together with the value, and the write clamps.
    modified.ResetTo(base);
    // The base is 0 for this stat, so 0 + 0 + 2 gives 2 and the extra base does not show. The
    // speed case below makes it visible.
    const StatModifier extra("Extra", StatType::ExtraProjectile, 2.0f, StatCombineOperation::Sum, 1);
    extra.Apply(base, modified);
    EXPECT_FLOAT_EQ(modified[StatType::ExtraProjectile], 2.0f);
    // Modified 1, plus base 1, plus 0.5 gives 2.5.
    const StatModifier sum("Speed", StatType::MovementSpeedMultiplier, 0.5f, StatCombineOperation::Sum, 0);
    sum.Apply(base, modified);
    EXPECT_FLOAT_EQ(modified[StatType::MovementSpeedMultiplier], 2.5f);
    // 1 + 1 x 5 would be 6, and the write clamps it to the cooldown maximum of 2.
    const StatModifier huge("Cool", StatType::CooldownMultiplier, 5.0f, StatCombineOperation::Multiply, 0);
    huge.Apply(base, modified);
    EXPECT_FLOAT_EQ(modified[StatType::CooldownMultiplier], 2.0f);
    // An operation outside the enum leaves the stat as it was and does not throw.
    const StatModifier bad("Odd", StatType::HpRegen, 1.0f, static_cast<StatCombineOperation>(7), 0);
    bad.Apply(base, modified);
    EXPECT_EQ(modified[StatType::HpRegen], 0.0f);

    // Multiply is shown as a percentage and Sum as a plain number, both cut to whole numbers and
    // not rounded: 0.129 gives 12% and 2.9 gives 2. An unknown operation gives the error text
    // without a level.
    struct Case {
        StatModifier m;
        const char* text;
    } cases[] = {
        {{"Might", StatType::DamageMultiplier, 0.129f, StatCombineOperation::Multiply, 2}, "Might[2]: 12%"},
        {{"Shield", StatType::DamageReduction, -0.05f, StatCombineOperation::Multiply, 0}, "Shield[0]: -5%"},
        {{"Extra", StatType::ExtraProjectile, 2.9f, StatCombineOperation::Sum, 4}, "Extra[4]: 2"},
        {{"Odd", StatType::HpRegen, 1.0f, static_cast<StatCombineOperation>(7), 0}, "Invalid skill: Odd"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.m.DescriptionString(), c.text);
    StatModifier m("Might", StatType::DamageMultiplier, 0.1f, StatCombineOperation::Multiply, 0);
    // SetLevel replaces the level and the value together; the new value is not added to the old
    // 0.1.
    m.SetLevel(3, 0.25f);
    EXPECT_EQ(m.DescriptionString(), "Might[3]: 25%");
}

TEST(HpComponentTest, FractionalDamageBecomesWholePointsTiesToEven) {
    const CharacterStats stats;
    HpComponent hp(100, stats);
    // Five hits of 0.3: nothing until 1.2 is pending, which takes 1 point and leaves 0.2.
    const int expectedLoss[] = {0, 0, 0, 1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hp.ApplyDamage(0.3f, stats), expectedLoss[i]) << i;
    EXPECT_EQ(hp.Hp(), 99);
    EXPECT_NEAR(hp.UnappliedDamage(), 0.5f, 1e-5f);

    // Pending damage below 1 takes nothing, even at 0.99. From 1 upwards it is rounded to the
    // nearest whole point with ties to even, and the difference stays pending. It can be negative:
    // 1.5 takes 2 points and leaves -0.5, which the next hit has to make up first.
    struct Case {
        float damage;
        int lost;
        float pending;
    } cases[] = {{1.5f, 2, -0.5f}, {2.5f, 2, 0.5f}, {3.5f, 4, -0.5f}, {1.0f, 1, 0.0f}, {0.99f, 0, 0.99f}};
    // Every case needs its own component, because pending damage carries over from one hit to the
    // next.
    for (const Case& c : cases) {
        HpComponent h(100, stats);
        EXPECT_EQ(h.ApplyDamage(c.damage, stats), c.lost) << c.damage;
        EXPECT_FLOAT_EQ(h.UnappliedDamage(), c.pending) << c.damage;
    }
    EXPECT_EQ(HpComponent::RoundHalfToEven(-2.5f), -2);
    EXPECT_EQ(HpComponent::RoundHalfToEven(-1.5f), -2);
    EXPECT_EQ(HpComponent::RoundHalfToEven(0.5f), 0);

    // Overkill is not counted, a huge hit is safe, and a dead record stays at 0.
    HpComponent h(10, stats);
    // The return value is the health really lost, so 2e9 damage against 10 health counts as 10.
    EXPECT_EQ(h.ApplyDamage(2e9f, stats), 10);
    EXPECT_FALSE(h.IsAlive());
    EXPECT_EQ(h.Hp(), 0);
    EXPECT_EQ(h.ApplyDamage(5, stats), 0);
}

TEST(HpComponentTest, ReductionHealingAndMaximum) {
    CharacterStats armoured;
    // A reduction of 1 is the top of the range and cancels the whole hit, leaving nothing for the
    // health to lose.
    armoured.Set(StatType::DamageReduction, 1.0f);
    HpComponent tank(100, armoured);
    EXPECT_EQ(tank.ApplyDamage(500, armoured), 0);
    EXPECT_EQ(tank.Hp(), 100);

    CharacterStats stats;
    HpComponent hp(100, stats);
    // The lost 20 must not stay pending either, or the heal of 0.4 after the next hit would return
    // 20 instead of 0.
    EXPECT_EQ(hp.Heal(20, stats), 0);  // full health: overhealing is lost
    EXPECT_EQ(hp.ApplyDamage(30, stats), 30);
    EXPECT_EQ(hp.Heal(0.4f, stats), 0);  // below one whole point
    EXPECT_EQ(hp.Heal(0.7f, stats), 1);  // 1.1 pending rounds to 1, 0.1 stays
    // Health stood at 100 - 30 + 1 = 71, so only 29 of the 100 points fit below the maximum.
    EXPECT_EQ(hp.Heal(100, stats), 29);
    EXPECT_EQ(hp.Hp(), 100);
    // NaN counts as no damage. If it got into the pending amount, every later sum would be NaN
    // too, which the ordinary hit on the next line would reveal.
    EXPECT_EQ(hp.ApplyDamage(std::numeric_limits<float>::quiet_NaN(), stats), 0);
    EXPECT_EQ(hp.ApplyDamage(3, stats), 3);  // NaN left nothing behind

    stats.Set(StatType::MaxHpMultiplier, 1.25f);
    HpComponent grow(100, stats);
    EXPECT_EQ(grow.MaxHp, 125);
    // 125 - 20 leaves 105. When the maximum then grows from 125 to 150, Update adds the same 25 to
    // the current health, giving 130 and not a full bar. Reset is what fills it to 150.
    grow.ApplyDamage(20, stats);
    stats.Set(StatType::MaxHpMultiplier, 1.5f);
    grow.Update(stats);
    EXPECT_EQ(grow.Hp(), 130);
    grow.Reset(stats);
    EXPECT_EQ(grow.Hp(), 150);
}

}  // namespace
}  // namespace vesk::test
