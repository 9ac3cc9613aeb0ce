#pragma once
// The eleven character stats; the value is the index into CharacterStats.

namespace vesk {

enum class StatType : int {
    MovementSpeedMultiplier = 0,
    DamageMultiplier = 1,
    CooldownMultiplier = 2,
    DurationMultiplier = 3,
    SpellRadiusMultiplier = 4,
    ProjectileSpeedMultiplier = 5,
    ExtraProjectile = 6,
    CollectionDistanceMultiplier = 7,
    DamageReduction = 8,
    HpRegen = 9,
    MaxHpMultiplier = 10,
};
inline constexpr int kStatTypeCount = 11;

}  // namespace vesk
