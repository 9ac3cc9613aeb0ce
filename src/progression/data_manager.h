#pragma once
// The class-wide holder of the saved record, on the preference store (key "Save"). The record lives
// for the whole process; Load re-reads it at each run start.
//
// A stored text that cannot be read is never lost: it is copied to "Save.corrupt" (or
// "Save.corrupt.<n>" when that key is taken), the store is saved, a warning is logged, and the
// record starts from a new one. The first Load also registers an engine on-fatal hook that saves
// the record.
#include <functional>
#include <string>

#include "platform/base/callback_list.h"
#include "progression/data.h"
#include "progression/transaction_money_type.h"

namespace vesk {

class DataManager {
public:
    static constexpr const char* kSaveKey = "Save";
    static constexpr const char* kCorruptKey = "Save.corrupt";

    /// The record; absent (HasData() false) until the first Load.
    static Data& GameData();
    static bool HasData();
    /// Subscribers hear (amount, type) of every EarnMoney.
    static CallbackList<int, TransactionMoneyType>& MoneyUpdateEvent();

    /// Reads "Save". Missing or empty: a new record with lastOpenDateTime = now (not saved yet).
    static void Load();
    /// Writes the record under "Save" and saves the store; false when the store could not be written.
    static bool Save();
    static void GameCountUp();
    /// money += amount (may be negative), then the subscribers are told. Does not save.
    static void EarnMoney(int amount, TransactionMoneyType moneyType);
    static void CompleteChapter();
    static void IncreaseHealthUpgradeLevel();
    static void IncreaseDamageUpgradeLevel();
    static void IncreaseOfflineEarningsUpgradeLevel();
    /// lastOpenDateTime := now, then Save.
    static void SetLastOpenTime();

    /// The local time as stored ("YYYY-MM-DD HH:MM:SS").
    static std::string Now();
    /// Replaces the clock that Now() formats (tests); null restores the system clock.
    static void SetClock(std::function<std::string()> clock);
    /// Forgets the record (tests; the process normally keeps it).
    static void ResetForTests();
};

}  // namespace vesk
