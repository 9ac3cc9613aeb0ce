// Every stat's range, from both ends: a designer's or a modifier's overshoot lands on the bound.
#include <gtest/gtest.h>

#include "gameplay/character_stats.h"

namespace vesk::test {
namespace {

// Each stat gets a fresh record and three writes: far below its range, far above it, and at its
// midpoint.
TEST(CharacterStatsTest, EveryStatClampsToItsOwnRangeAtBothEnds) {
    struct Range {
        StatType type;
        float min, max;
    };
    // The bounds are written out here instead of being read from RangeOf, so a changed range has
    // to be changed in this table too.
    const Range ranges[] = {
        {StatType::MovementSpeedMultiplier, 0.1f, 10},
        {StatType::DamageMultiplier, 0.1f, 100},
        {StatType::CooldownMultiplier, 0.05f, 2},
        {StatType::DurationMultiplier, 0.05f, 2},
        {StatType::SpellRadiusMultiplier, 0.1f, 10},
        {StatType::ProjectileSpeedMultiplier, 0.1f, 10},
        {StatType::ExtraProjectile, 0, 30},
        {StatType::CollectionDistanceMultiplier, 0.1f, 1000},
        {StatType::DamageReduction, 0, 1},
        {StatType::HpRegen, 0, 1},
        {StatType::MaxHpMultiplier, 0.1f, 100},
    };
    // One row per stat: a new stat type stops the build until its range is listed here.
    static_assert(sizeof ranges / sizeof ranges[0] == kStatTypeCount);
    for (const Range& r : ranges) {
        SCOPED_TRACE(static_cast<int>(r.type));
        CharacterStats s;
        s.Set(r.type, -1e6f);
        EXPECT_FLOAT_EQ(s[r.type], r.min);
        s.Set(r.type, 1e6f);
        EXPECT_FLOAT_EQ(s[r.type], r.max);
        // For movement speed this is (0.1 + 10) / 2 = 5.05. It must come back unchanged, which a
        // Set that snapped to a bound would fail.
        const float inside = (r.min + r.max) / 2;
        s.Set(r.type, inside);
        EXPECT_FLOAT_EQ(s[r.type], inside);
        // Exact pair comparison, unlike the float checks above, so the bounds must be the very
        // same floats.
        EXPECT_EQ(CharacterStats::RangeOf(r.type), std::make_pair(r.min, r.max));
    }
}

}  // namespace
}  // namespace vesk::test
