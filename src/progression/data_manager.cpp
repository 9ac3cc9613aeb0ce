#include "progression/data_manager.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/storage/preference_store.h"
#include "progression/local_date_time.h"

namespace vesk {
namespace {

struct State {
    std::unique_ptr<Data> data;
    CallbackList<int, TransactionMoneyType> moneyUpdate;
    std::function<std::string()> clock;
    bool fatalHookAdded = false;
    /// The record's text, kept between saves.
    std::string json;
};

State& S() {
    // Class-wide for the whole process (survives scene reloads); never torn down.
    static State* s = new State();
    return *s;
}

/// The key holding `text` already, or the first free one for it: "Save.corrupt", then
/// "Save.corrupt.1", ... A key once used is never written again.
std::string CorruptKeyFor(PreferenceStore& store, const std::string& text, bool& alreadyKept) {
    std::string key = DataManager::kCorruptKey;
    for (int n = 1; store.HasKey(key); ++n) {
        if (store.ValueText(key) == text) {
            alreadyKept = true;
            return key;
        }
        key = std::string(DataManager::kCorruptKey) + "." + std::to_string(n);
    }
    alreadyKept = false;
    return key;
}

/// "; chapter and money were out of range and start from 0" or nothing.
std::string ResetNote(const std::vector<std::string>& reset) {
    if (reset.empty()) return {};
    std::string list;
    for (std::size_t i = 0; i < reset.size(); ++i)
        list += (i == 0 ? "" : i + 1 == reset.size() ? " and " : ", ") + reset[i];
    return list + (reset.size() == 1 ? " was" : " were") + " out of range and start" +
           (reset.size() == 1 ? "s" : "") + " from the new-record value";
}

/// A stored time that is not a date would stop offline earnings for good; it becomes now, and is
/// saved so that the next load does not say so again. Returns whether it changed.
bool ReplaceUnreadableTime(Data& d) {
    if (ParseLocalDateTime(d.lastOpenDateTime)) return false;
    if (d.lastOpenDateTime.empty()) {
        // Missing: the new-record value, the time the record is (re)created.
        d.lastOpenDateTime = DataManager::Now();
        return false;
    }
    Log::Warning("saved record: lastOpenDateTime \"" + d.lastOpenDateTime.substr(0, 40) +
                 "\" is not a date and time; offline time counts from now");
    d.lastOpenDateTime = DataManager::Now();
    return true;
}

}  // namespace

Data& DataManager::GameData() {
    if (!S().data) throw NullReferenceError("the saved record is not loaded");
    return *S().data;
}

bool DataManager::HasData() {
    return S().data != nullptr;
}

CallbackList<int, TransactionMoneyType>& DataManager::MoneyUpdateEvent() {
    return S().moneyUpdate;
}

void DataManager::Load() {
    State& s = S();
    if (!s.fatalHookAdded) {
        // A run that fails still keeps what was earned in it.
        Engine::FatalHooks().Add([] {
            if (DataManager::HasData()) DataManager::Save();
        });
        s.fatalHookAdded = true;
    }
    PreferenceStore& store = PreferenceStore::Current();
    auto fresh = [] {
        auto d = std::make_unique<Data>();
        d->lastOpenDateTime = Now();
        return d;
    };
    // Stored by us the value is always a string; anything else is as unreadable as broken text.
    const std::optional<std::string> text = store.ValueText(kSaveKey);
    if (!text || text->empty()) {
        s.data = fresh();
        return;
    }
    auto loaded = std::make_unique<Data>();
    std::string problem;
    std::vector<std::string> reset;
    if (store.GetString(kSaveKey) != *text)
        problem = "not a text";
    else if (Data::FromJson(*text, *loaded, problem, &reset)) {
        if (!reset.empty()) Log::Warning("saved record: " + ResetNote(reset));
        s.data = std::move(loaded);
        if (ReplaceUnreadableTime(*s.data)) Save();
        return;
    }

    // The unreadable text is kept where nothing overwrites it, the last good record comes from the
    // store's backup, and that backup stays until a good record has been saved over the file.
    bool alreadyKept = false;
    const std::string key = CorruptKeyFor(store, *text, alreadyKept);
    if (!alreadyKept) store.SetString(key, *text);
    std::string from = "starting a new one";
    reset.clear();
    auto recovered = std::make_unique<Data>();
    std::string backupProblem;
    const std::optional<std::string> backup = store.BackupString(kSaveKey);
    if (backup && !backup->empty() && *backup != *text &&
        Data::FromJson(*backup, *recovered, backupProblem, &reset)) {
        s.data = std::move(recovered);
        ReplaceUnreadableTime(*s.data);
        from = "using the last good record from the backup " + BackupPathOf(store.File()).string();
        if (!reset.empty()) from += "; " + ResetNote(reset);
    } else {
        s.data = fresh();
    }
    Log::Warning("saved record unreadable (" + problem + "); kept under \"" + key + "\", " + from);
    store.KeepBackup();
    store.SetString(kSaveKey, s.data->ToJson());
    store.Save();
}

bool DataManager::Save() {
    Stage();
    return PreferenceStore::Current().Save();
}

void DataManager::Stage() {
    State& s = S();
    GameData().WriteJson(s.json);
    PreferenceStore::Current().SetString(kSaveKey, s.json);
}

void DataManager::GameCountUp() {
    GameData().gameCount += 1;
    Save();
}

void DataManager::EarnMoney(int amount, TransactionMoneyType moneyType) {
    const std::int64_t sum = static_cast<std::int64_t>(GameData().money) + amount;
    GameData().money = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    S().moneyUpdate.Invoke(amount, moneyType);
}

void DataManager::CompleteChapter() {
    GameData().chapter += 1;
    Save();
}

void DataManager::IncreaseHealthUpgradeLevel() {
    GameData().healthUpgrade += 1;
    Save();
}

void DataManager::IncreaseDamageUpgradeLevel() {
    GameData().damageUpgrade += 1;
    Save();
}

void DataManager::IncreaseOfflineEarningsUpgradeLevel() {
    GameData().offlineEarningsUpgrade += 1;
    Save();
}

void DataManager::SetLastOpenTime() {
    GameData().lastOpenDateTime = Now();
    Save();
}

std::string DataManager::Now() {
    if (S().clock) return S().clock();
    return FormatLocalDateTime(static_cast<std::int64_t>(std::time(nullptr)));
}

std::int64_t DataManager::NowSeconds() {
    if (S().clock)
        if (std::optional<std::int64_t> t = ParseLocalDateTime(S().clock())) return *t;
    return static_cast<std::int64_t>(std::time(nullptr));
}

void DataManager::SetClock(std::function<std::string()> clock) {
    S().clock = std::move(clock);
}

void DataManager::ResetForTests() {
    S().data.reset();
}

}  // namespace vesk
