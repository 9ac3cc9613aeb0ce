#pragma once
// A character's eleven stats, each clamped to its own range when written.
#include <array>
#include <utility>

#include "gameplay/stat_type.h"

namespace vesk {

class CharacterStats {
public:
    /// Every stat at its default with its range.
    CharacterStats();

    /// Defaults and ranges of every stat (multipliers 1; ExtraProjectile, DamageReduction, HpRegen 0).
    void Reset();
    /// The default value and the (min, max) range of a stat; ArgumentOutOfRangeError("type") outside
    /// the eleven stats.
    static float DefaultOf(StatType type);
    static std::pair<float, float> RangeOf(StatType type);

    /// ArgumentOutOfRangeError("type") outside the eleven stats.
    float operator[](StatType type) const { return _data[Index(type)]; }
    float Get(StatType type) const { return _data[Index(type)]; }
    /// Stores the value clamped to the stat's range.
    void Set(StatType type, float value) { _data[Index(type)] = Clamp(value, Index(type)); }
    std::pair<float, float> Range(StatType type) const { return _ranges[Index(type)]; }

    /// Copies every value of `copyFrom` (values only, not clamped; the ranges stay).
    void ResetTo(const CharacterStats& copyFrom) { _data = copyFrom._data; }

    static constexpr int _statCount = kStatTypeCount;

private:
    static int Index(StatType type);
    float Clamp(float value, int index) const;

    std::array<float, _statCount> _data{};
    std::array<std::pair<float, float>, _statCount> _ranges{};
};

}  // namespace vesk
