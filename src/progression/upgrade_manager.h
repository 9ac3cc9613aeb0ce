#pragma once
// The rules of the permanent upgrades: a linear effect and a linear price per level, bought with
// the saved money, and the hero's starting stats they give. (The level-up skill offers are the
// other half of the run's upgrade rules, in skills/upgrade_offers.h.)
//
//   Health           effect 10 x L % of maximum health   price round(1.0 x baseCost x (L + 1))
//   Damage           effect 10 x L % of damage           price round(1.5 x baseCost x (L + 1))
//   OfflineEarnings  effect  2 x L coins per hour away   price round(2.0 x baseCost x (L + 1))
//
// round is to the nearest integer, ties to even; a price past the int range is the int maximum
// (never affordable). A purchase changes level and money in memory and then saves once, so a
// process killed in between never keeps the level without the payment or the other way round.
#include <vector>

#include "core/vesk_component.h"
#include "gameplay/character_stats.h"
#include "platform/base/callback_list.h"
#include "progression/passive_upgrade_type.h"

namespace vesk {

class UpgradeManager : public VeskComponent {
    VESK_COMPONENT(UpgradeManager)
public:
    UpgradeManager() = default;
    UpgradeManager(const UpgradeManager& other)
        : VeskComponent(other), baseCost(other.baseCost) {}

    /// Scene value: the price unit.
    int baseCost = 50;

    // The formulas, without the saved record.
    static float UpgradeEffect(PassiveUpgradeType type, int level);
    static int UpgradeCost(int baseCost, PassiveUpgradeType type, int level);
    /// MaxHpMultiplier = (10 x health level / 100 + 1) x hpScale / 100, DamageMultiplier likewise;
    /// every other stat at its default.
    static CharacterStats StartingStats(int healthLevel, int damageLevel, int hpScale, int damageScale);

    /// The saved level; a type outside the enumeration is ArgumentOutOfRangeError("type").
    static int GetUpgradeLevel(PassiveUpgradeType type);
    static float GetUpgradeEffect(PassiveUpgradeType type, int level) { return UpgradeEffect(type, level); }
    static float GetUpgradeEffect(PassiveUpgradeType type) {
        return UpgradeEffect(type, GetUpgradeLevel(type));
    }
    int GetUpgradeCost(PassiveUpgradeType type, int level) const {
        return UpgradeCost(baseCost, type, level);
    }
    int GetUpgradeCost(PassiveUpgradeType type) const { return GetUpgradeCost(type, GetUpgradeLevel(type)); }
    /// Health, Damage, OfflineEarnings, at the saved levels and money.
    std::vector<PassiveUpgradeButtonData> GetPassiveUpgradeButtonDatas() const;
    /// The starting stats of a run from the saved levels.
    static CharacterStats PlayerBaseStats(int hpScale, int damageScale);

    /// Buys the next level when the saved money covers its price: level + 1 and money - price,
    /// saved together, then the money subscribers hear (-price, Upgrade) and PassiveUpgraded
    /// fires. False (nothing changes) when the money is short, and when the save fails: the
    /// purchase is then undone in memory (level and money as before, logged as an error) and
    /// nobody hears of it.
    bool TryUpgradePassive(PassiveUpgradeType type);
    /// Raises the level without paying (a rewarded ad), saves, and fires PassiveUpgraded.
    static void UpgradePassive(PassiveUpgradeType type);

    /// (type, new level) after every upgrade: analytics reports it, the run applies the new
    /// starting stats to the hero at once.
    static CallbackList<PassiveUpgradeType, int>& PassiveUpgraded();

private:
    static int& LevelOf(PassiveUpgradeType type);
    static void RaiseLevel(PassiveUpgradeType type);
};

}  // namespace vesk
