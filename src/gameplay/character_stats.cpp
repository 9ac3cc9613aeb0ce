/*
 * Keeps one table of default, minimum and maximum per stat and copies it into each CharacterStats
 * on construction or Reset(). Writes through Set() are then clamped against the object's own copy,
 * while DefaultOf() and RangeOf() read the table directly and need no object.
 */
#include "gameplay/character_stats.h"

#include <algorithm>

#include "platform/base/errors.h"

namespace vesk {
namespace {

struct StatDefault {
    float value;
    float min;
    float max;
};
// Rows are found by position, so their order must follow the StatType values.
constexpr StatDefault kDefaults[kStatTypeCount] = {
    {1, 0.1f, 10},    // MovementSpeedMultiplier
    {1, 0.1f, 100},   // DamageMultiplier
    {1, 0.05f, 2},    // CooldownMultiplier
    {1, 0.05f, 2},    // DurationMultiplier
    {1, 0.1f, 10},    // SpellRadiusMultiplier
    {1, 0.1f, 10},    // ProjectileSpeedMultiplier
    {0, 0, 30},       // ExtraProjectile
    {1, 0.1f, 1000},  // CollectionDistanceMultiplier
    {0, 0, 1},        // DamageReduction
    {0, 0, 1},        // HpRegen
    {1, 0.1f, 100},   // MaxHpMultiplier
};

}  // namespace

CharacterStats::CharacterStats() {
    Reset();
}

// Checks the enum before it is used as an array index, since a cast can yield a value outside
// 0..10.
int CharacterStats::Index(StatType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= _statCount) throw ArgumentOutOfRangeError("type");
    return i;
}

void CharacterStats::Reset() {
    for (int i = 0; i < _statCount; ++i) {
        _data[static_cast<std::size_t>(i)] = kDefaults[i].value;
        _ranges[static_cast<std::size_t>(i)] = {kDefaults[i].min, kDefaults[i].max};
    }
}

float CharacterStats::DefaultOf(StatType type) {
    return kDefaults[Index(type)].value;
}

std::pair<float, float> CharacterStats::RangeOf(StatType type) {
    const StatDefault& d = kDefaults[Index(type)];
    return {d.min, d.max};
}

float CharacterStats::Clamp(float value, int index) const {
    const auto& r = _ranges[static_cast<std::size_t>(index)];
    return std::clamp(value, r.first, r.second);
}

}  // namespace vesk
