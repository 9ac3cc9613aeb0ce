#pragma once
// Fractional damage and healing turned into whole hit points. Whole points move only once at least
// one has accumulated (rounded to nearest, ties to even); the remainder waits in _unappliedDamage
// (negative while healing is pending). Lost points stay within 0..MaxHp, so overhealing and
// overkill are dropped.
#include "gameplay/character_stats.h"

namespace vesk {

class HpComponent {
public:
    HpComponent(int baseMaxHp, const CharacterStats& stats);

    /// Damage counters 0, then Update.
    void Reset(const CharacterStats& stats);
    /// MaxHp := base × MaxHpMultiplier (truncated). Damage taken stays, so a higher maximum raises
    /// current health by as much.
    void Update(const CharacterStats& stats);
    /// Damage reduced by DamageReduction; returns the hit points lost.
    int ApplyDamage(float damage, const CharacterStats& stats);
    /// Returns the hit points restored.
    int Heal(float amount, const CharacterStats& stats);

    int MaxHp = 0;
    int Hp() const;
    bool IsAlive() const { return Hp() > 0; }
    int BaseMaxHp() const { return _baseMaxHp; }
    float UnappliedDamage() const { return _unappliedDamage; }
    int AppliedDamage() const { return _appliedDamage; }

    /// x rounded to the nearest integer, ties to the even one.
    static int RoundHalfToEven(float x);

private:
    int _baseMaxHp;
    float _unappliedDamage = 0;
    int _appliedDamage = 0;
};

}  // namespace vesk
