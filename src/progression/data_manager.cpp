#include "progression/data_manager.h"

#include <ctime>
#include <memory>

#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/storage/preference_store.h"

namespace vesk {
namespace {

struct State {
    std::unique_ptr<Data> data;
    CallbackList<int, TransactionMoneyType> moneyUpdate;
    std::function<std::string()> clock;
    bool fatalHookAdded = false;
};

State& S() {
    // Class-wide for the whole process (survives scene reloads); never torn down.
    static State* s = new State();
    return *s;
}

/// The first free key for a broken record: "Save.corrupt", then "Save.corrupt.1", ...
std::string FreeCorruptKey(PreferenceStore& store) {
    std::string key = DataManager::kCorruptKey;
    for (int n = 1; store.HasKey(key); ++n)
        key = std::string(DataManager::kCorruptKey) + "." + std::to_string(n);
    return key;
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
    const std::string text = store.GetString(kSaveKey);
    auto fresh = [] {
        auto d = std::make_unique<Data>();
        d->lastOpenDateTime = Now();
        return d;
    };
    if (text.empty()) {
        s.data = fresh();
        return;
    }
    auto loaded = std::make_unique<Data>();
    std::string problem;
    if (Data::FromJson(text, *loaded, problem)) {
        s.data = std::move(loaded);
        return;
    }
    // Keep the unreadable record where it cannot be overwritten, and say so.
    const std::string key = FreeCorruptKey(store);
    store.SetString(key, text);
    store.Save();
    Log::Warning("saved record unreadable (" + problem + "); kept under \"" + key + "\", starting a new one");
    s.data = fresh();
}

bool DataManager::Save() {
    PreferenceStore& store = PreferenceStore::Current();
    store.SetString(kSaveKey, GameData().ToJson());
    return store.Save();
}

void DataManager::GameCountUp() {
    GameData().gameCount += 1;
    Save();
}

void DataManager::EarnMoney(int amount, TransactionMoneyType moneyType) {
    GameData().money += amount;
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
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

void DataManager::SetClock(std::function<std::string()> clock) {
    S().clock = std::move(clock);
}

void DataManager::ResetForTests() {
    S().data.reset();
}

}  // namespace vesk
