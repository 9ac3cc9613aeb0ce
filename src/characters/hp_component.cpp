/*
 * Keeps health as damage taken out of a maximum and gathers fractions until a whole point can
 * move. Damage and healing share one signed remainder, so each first uses up what the other left
 * pending.
 */
#include "characters/hp_component.h"

#include <algorithm>
#include <cmath>

namespace vesk {

int HpComponent::RoundHalfToEven(float x) {
    // Beyond any health; keeps the conversion to int defined for huge hits (kill-all) and NaN.
    constexpr float kLimit = 1e9f;
    // The negated comparison is also true for NaN, which becomes 0.
    if (!(x > -kLimit)) x = std::isnan(x) ? 0.0f : -kLimit;
    if (x > kLimit) x = kLimit;
    const float r = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5f) {
        // Halving first finds the even neighbour: 2.5 gives round(1.25) × 2 = 2, and 3.5 gives
        // round(1.75) × 2 = 4.
        const float even = 2.0f * std::round(x / 2.0f);
        return static_cast<int>(even);
    }
    return static_cast<int>(r);
}

HpComponent::HpComponent(int baseMaxHp, const CharacterStats& stats) : _baseMaxHp(baseMaxHp) {
    Update(stats);
}

void HpComponent::Reset(const CharacterStats& stats) {
    _unappliedDamage = 0;
    _appliedDamage = 0;
    Update(stats);
}

void HpComponent::Update(const CharacterStats& stats) {
    MaxHp = static_cast<int>(static_cast<float>(_baseMaxHp) * stats[StatType::MaxHpMultiplier]);
}

int HpComponent::Hp() const {
    // A falling multiplier can bring MaxHp below the damage already taken.
    return std::max(0, MaxHp - _appliedDamage);
}

int HpComponent::ApplyDamage(float damage, const CharacterStats& stats) {
    const int before = Hp();
    if (std::isnan(damage)) return 0;  // would make the pending damage NaN for good
    _unappliedDamage += (1.0f - stats[StatType::DamageReduction]) * damage;
    if (_unappliedDamage >= 1.0f) {
        const int n = RoundHalfToEven(_unappliedDamage);
        // Rounding up leaves a negative rest: 1.5 takes 2 points and keeps -0.5, so a following
        // 1.2 reaches 0.7 and takes none.
        _unappliedDamage -= static_cast<float>(n);
        _appliedDamage = std::clamp(_appliedDamage + n, 0, std::max(0, MaxHp));
    }
    return before - Hp();
}

int HpComponent::Heal(float amount, const CharacterStats& stats) {
    (void)stats;
    const int before = Hp();
    if (std::isnan(amount)) return 0;
    _unappliedDamage -= amount;
    if (_unappliedDamage <= -1.0f) {
        const int n = RoundHalfToEven(_unappliedDamage);
        _unappliedDamage -= static_cast<float>(n);
        // n is negative here, so adding it lowers the damage taken.
        _appliedDamage = std::clamp(_appliedDamage + n, 0, std::max(0, MaxHp));
    }
    return Hp() - before;
}

}  // namespace vesk
