#pragma once
// The class-wide holder of the saved record, on the preference store (key "Save"). The record lives
// for the whole process; Load re-reads it at each run start.
//
// A stored record that cannot be read (broken text, a value that is not a text, a field of the
// wrong kind) is never lost: it is copied to "Save.corrupt" (or "Save.corrupt.<n>" when that key
// is taken; a key once used is never written again), the last good record is taken from the
// store's backup when it has one (else a new record), the store is saved without turning the
// broken file into the backup, and one warning is logged. A field that reads as a whole number
// out of its range takes its new-record value, with one warning; so does a lastOpenDateTime that
// cannot be read as a date (it becomes now, and offline time counts from here). The first Load also registers
// an engine on-fatal hook that saves the record.
#include <cstdint>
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
    /// Writes the record under "Save" in the store's memory only (after undoing a change whose
    /// save failed, so that the store holds what the game holds).
    static void Stage();
    static void GameCountUp();
    /// money += amount (may be negative; the sum stops at the int range instead of wrapping), then
    /// the subscribers are told. Does not save.
    static void EarnMoney(int amount, TransactionMoneyType moneyType);
    static void CompleteChapter();
    static void IncreaseHealthUpgradeLevel();
    static void IncreaseDamageUpgradeLevel();
    static void IncreaseOfflineEarningsUpgradeLevel();
    /// lastOpenDateTime := now, then Save.
    static void SetLastOpenTime();

    /// The local time as stored (ISO 8601 with the offset, see local_date_time.h).
    static std::string Now();
    /// Now as seconds since 1970 UTC: the replaced clock's text read back, else the system clock.
    static std::int64_t NowSeconds();
    /// Replaces the clock that Now() formats (tests); null restores the system clock.
    static void SetClock(std::function<std::string()> clock);
    /// Forgets the record (tests; the process normally keeps it).
    static void ResetForTests();
};

}  // namespace vesk
