/*
 * Works out the effect, price and starting stats of passive upgrades and raises their saved
 * levels, for money or for free. The formulas take levels as arguments and touch no saved state;
 * the other methods that deal with levels read or change the one record behind
 * DataManager::GameData(). An upgrade follows a fixed path: check the type, raise the level in
 * memory, save, then tell the subscribers. A paid upgrade that cannot be saved is rolled back and
 * announced to nobody, while a free one is kept and announced.
 */
#include "progression/upgrade_manager.h"

#include <cmath>
#include <limits>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/storage/preference_store.h"
#include "progression/data_manager.h"

namespace vesk {
namespace {

// A cast can put any int into the enumeration, so the range is tested on the number. A new
// enumerator needs the 2 raised.
bool Known(PassiveUpgradeType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i <= 2;
}

/// Price factor per level unit: health 1 + 0.5 x 0, damage 1.5, offline earnings 2.
double CostFactor(PassiveUpgradeType type) {
    switch (type) {
        case PassiveUpgradeType::Health:
            return 1.0;
        case PassiveUpgradeType::Damage:
            return 1.5;
        case PassiveUpgradeType::OfflineEarnings:
            return 2.0;
    }
    throw ArgumentOutOfRangeError("type");
}

}  // namespace

float UpgradeManager::UpgradeEffect(PassiveUpgradeType type, int level) {
    switch (type) {
        case PassiveUpgradeType::Health:
        case PassiveUpgradeType::Damage:
            return 10.0f * static_cast<float>(level);
        case PassiveUpgradeType::OfflineEarnings:
            return 2.0f * static_cast<float>(level);
    }
    throw ArgumentOutOfRangeError("type");
}

int UpgradeManager::UpgradeCost(int cost, PassiveUpgradeType type, int level) {
    // In double, the product of two ints is exact up to 2^53 and nearbyint rounds ties to even.
    const double price =
        std::nearbyint(CostFactor(type) * static_cast<double>(cost) * (static_cast<double>(level) + 1.0));
    // Clamped before the cast, because converting a double outside the int range is undefined.
    // With cost 5, Damage and level 0 the price is 7.5, rounded to 8; with cost 3 it is 4.5,
    // rounded to 4.
    if (price >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (price <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(price);
}

CharacterStats UpgradeManager::StartingStats(int healthLevel, int damageLevel, int hpScale,
                                                    int damageScale) {
    CharacterStats stats;
    // Percent becomes a factor twice: level 3 gives 30, so 1.3, and an hpScale of 200 makes it
    // 2.6.
    const float hp = (UpgradeEffect(PassiveUpgradeType::Health, healthLevel) / 100.0f + 1.0f) *
                     static_cast<float>(hpScale) / 100.0f;
    const float damage = (UpgradeEffect(PassiveUpgradeType::Damage, damageLevel) / 100.0f + 1.0f) *
                         static_cast<float>(damageScale) / 100.0f;
    stats.Set(StatType::MaxHpMultiplier, hp);
    stats.Set(StatType::DamageMultiplier, damage);
    return stats;
}

int UpgradeManager::GetUpgradeLevel(PassiveUpgradeType type) {
    const Data& d = DataManager::GameData();
    switch (type) {
        case PassiveUpgradeType::Health:
            return d.healthUpgrade;
        case PassiveUpgradeType::Damage:
            return d.damageUpgrade;
        case PassiveUpgradeType::OfflineEarnings:
            return d.offlineEarningsUpgrade;
    }
    throw ArgumentOutOfRangeError("type");
}

std::vector<PassiveUpgradeButtonData> UpgradeManager::GetPassiveUpgradeButtonDatas() const {
    std::vector<PassiveUpgradeButtonData> out;
    const int money = DataManager::GameData().money;
    for (PassiveUpgradeType type :
         {PassiveUpgradeType::Health, PassiveUpgradeType::Damage, PassiveUpgradeType::OfflineEarnings}) {
        PassiveUpgradeButtonData b;
        b.level = GetUpgradeLevel(type);
        b.effect = UpgradeEffect(type, b.level);
        b.cost = GetUpgradeCost(type, b.level);
        // The same test as in TryUpgradePassive: money equal to the price is enough.
        b.canAfford = money >= b.cost;
        out.push_back(b);
    }
    return out;
}

CharacterStats UpgradeManager::PlayerBaseStats(int hpScale, int damageScale) {
    const Data& d = DataManager::GameData();
    return StartingStats(d.healthUpgrade, d.damageUpgrade, hpScale, damageScale);
}

// Returns a reference into the saved record, so writing through it changes the level. Any type
// other than Health and Damage lands on offline earnings, hence the Known check in the public
// callers.
int& UpgradeManager::LevelOf(PassiveUpgradeType type) {
    Data& d = DataManager::GameData();
    return type == PassiveUpgradeType::Health   ? d.healthUpgrade
           : type == PassiveUpgradeType::Damage ? d.damageUpgrade
                                                : d.offlineEarningsUpgrade;
}

void UpgradeManager::RaiseLevel(PassiveUpgradeType type) {
    int& level = LevelOf(type);
    // Stays at the int maximum, since going past it would be signed overflow.
    if (level < std::numeric_limits<int>::max()) ++level;
}

bool UpgradeManager::TryUpgradePassive(PassiveUpgradeType type) {
    if (!Known(type)) throw ArgumentOutOfRangeError("type");
    // Read before the level rises, since the price depends on the level.
    const int cost = GetUpgradeCost(type);
    Data& d = DataManager::GameData();
    if (d.money < cost) return false;
    // Kept as values to restore: subtracting 1 would be wrong when RaiseLevel left a level at the
    // maximum.
    const int levelBefore = GetUpgradeLevel(type), moneyBefore = d.money;
    RaiseLevel(type);
    d.money -= cost;
    if (!DataManager::Save()) {
        // A purchase that is not on disk would be lost at the next start while the coins spent on
        // it might be saved later: it is undone in memory, and the card keeps showing the level
        // and price the player had.
        LevelOf(type) = levelBefore;
        d.money = moneyBefore;
        DataManager::Stage();
        Log::Error(std::string("upgrade: ") + ToString(type) +
                   " level not bought: the saved data could not be written (" +
                   PreferenceStore::Current().LastError() + "); coins and level are as before");
        return false;
    }
    // Reached only after a successful save, so subscribers hear of nothing that may still be
    // undone.
    DataManager::MoneyUpdateEvent().Invoke(-cost, TransactionMoneyType::Upgrade);
    PassiveUpgraded().Invoke(type, GetUpgradeLevel(type));
    return true;
}

void UpgradeManager::UpgradePassive(PassiveUpgradeType type) {
    if (!Known(type)) throw ArgumentOutOfRangeError("type");
    RaiseLevel(type);
    // The ad was watched: the level stays in memory and goes to disk with the next save that
    // works; the failure is not passed over in silence.
    if (!DataManager::Save())
        Log::Error(std::string("upgrade: ") + ToString(type) + " level from the ad could not be saved yet (" +
                   PreferenceStore::Current().LastError() + "); it is kept for the next save");
    PassiveUpgraded().Invoke(type, GetUpgradeLevel(type));
}

CallbackList<PassiveUpgradeType, int>& UpgradeManager::PassiveUpgraded() {
    // Created on first use and never destroyed, so it stays valid even while other statics are
    // torn down at exit.
    static auto* list = new CallbackList<PassiveUpgradeType, int>();
    return *list;
}

}  // namespace vesk
