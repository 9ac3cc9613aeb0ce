#pragma once
// The per-skill stat vector, read by the skills and by the characters (hit application, periodic
// heal). Header-only, so that neither needs the other's library for it.
//
// Ownership: a skill holds its stats in a std::shared_ptr. Its cooldown manager, hit listener and
// every projectile it released share the same object, so a level change (SetLevel copies the new
// values into it) reaches all of them at once, and projectiles still in flight after the skill was
// removed keep a valid object.
#include <array>
#include <cmath>
#include <limits>

#include "gameplay/character_stats.h"
#include "platform/base/errors.h"

namespace vesk {

enum class ActiveSkillStatType : int {
    Damage = 0,
    HealAmount = 1,
    AreaDps = 2,
    Cooldown = 3,
    Duration = 4,
    Radius = 5,
    ProjectileSpeed = 6,
    SpawnCount = 7,
    KnockBackForce = 8,
    JumpCount = 9,
    PassThroughAmount = 10,
    StatTypeCount = 11,
};

class ActiveSkillStats {
public:
    static constexpr int kCount = static_cast<int>(ActiveSkillStatType::StatTypeCount);

    ActiveSkillStats() = default;

    /// Base value by kind or by plain index; outside 0..10 an index error.
    float operator[](ActiveSkillStatType type) const { return _stats[Check(static_cast<int>(type))]; }
    float& operator[](ActiveSkillStatType type) { return _stats[Check(static_cast<int>(type))]; }
    float operator[](int index) const { return _stats[Check(index)]; }
    float& operator[](int index) { return _stats[Check(index)]; }

    void CopyFrom(const ActiveSkillStats& other) { _stats = other._stats; }

    /// The base value scaled by the owner's current stats (damage, area damage, cooldown,
    /// duration, radius and projectile speed multiply; the spawn count adds ExtraProjectile; the
    /// rest are unscaled). A kind outside the enum fails with ArgumentOutOfRangeError("type").
    float GetModifiedStat(ActiveSkillStatType type, const CharacterStats& sourceStats) const {
        switch (type) {
            case ActiveSkillStatType::Damage:
            case ActiveSkillStatType::AreaDps:
                return Base(type) * sourceStats[StatType::DamageMultiplier];
            case ActiveSkillStatType::HealAmount:
            case ActiveSkillStatType::KnockBackForce:
            case ActiveSkillStatType::JumpCount:
            case ActiveSkillStatType::PassThroughAmount:
                return Base(type);
            case ActiveSkillStatType::Cooldown:
                return Base(type) * sourceStats[StatType::CooldownMultiplier];
            case ActiveSkillStatType::Duration:
                return Base(type) * sourceStats[StatType::DurationMultiplier];
            case ActiveSkillStatType::Radius:
                return Base(type) * sourceStats[StatType::SpellRadiusMultiplier];
            case ActiveSkillStatType::ProjectileSpeed:
                return Base(type) * sourceStats[StatType::ProjectileSpeedMultiplier];
            case ActiveSkillStatType::SpawnCount:
                return Base(type) + sourceStats[StatType::ExtraProjectile];
            default:
                throw ArgumentOutOfRangeError("type");
        }
    }

    /// A count stat (spawn count, jump count, pass-through) as an integer, truncated toward zero.
    int GetModifiedCount(ActiveSkillStatType type, const CharacterStats& sourceStats) const {
        return TruncateCount(GetModifiedStat(type, sourceStats));
    }

    /// A stat value as a count, truncated toward zero. Values beyond the int range saturate (a
    /// designer's 1e10 for "never runs out" stays huge instead of wrapping round to a negative
    /// count) and NaN counts as 0.
    static int TruncateCount(float value) {
        if (std::isnan(value)) return 0;
        if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    }

private:
    static std::size_t Check(int index) {
        if (index < 0 || index >= kCount) throw IndexOutOfRangeError("skill stat index outside 0..10");
        return static_cast<std::size_t>(index);
    }
    float Base(ActiveSkillStatType type) const { return _stats[static_cast<std::size_t>(type)]; }

    std::array<float, kCount> _stats{};
};

}  // namespace vesk
