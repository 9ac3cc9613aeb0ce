// Every step of lasting progress is on disk as soon as it is made; only money waits for a save.
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/storage/preference_store.h"
#include "progression/data_manager.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

// Checks progress saving by comparing two views of the same record: the live one in DataManager
// and the one a second store reads back from the file. SetUp points the global store at an empty
// folder before DataManager is reset and loaded. The test then runs one progress step at a time
// and looks at the file straight after it, with a fixed clock so stored times are predictable.
class ProgressSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vesk-progress-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Reopen();
        DataManager::ResetForTests();
        DataManager::SetClock([] { return std::string("2026-01-02 03:04:05"); });
    }
    void TearDown() override {
        DataManager::SetClock(nullptr);
        DataManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
        fs::remove_all(dir);
    }
    void Reopen() {
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName));
    }
    /// The record as a fresh start of the app would read it from the file.
    Data Stored() {
        // Current() could answer from memory, so a separate store is opened on the same path to
        // prove that the value reached the file.
        PreferenceStore fresh(dir / PreferenceStore::kFileName);
        Data d;
        std::string problem;
        EXPECT_TRUE(Data::FromJson(fresh.GetString(DataManager::kSaveKey), d, problem)) << problem;
        return d;
    }
    fs::path dir;
};

TEST_F(ProgressSavingTest, EachProgressStepIsStoredAtOnce) {
    struct Case {
        const char* name;
        std::function<void()> step;
        std::function<int(const Data&)> field;
    };
    const Case cases[] = {
        {"game count", DataManager::GameCountUp, [](const Data& d) { return d.gameCount; }},
        {"chapter", DataManager::CompleteChapter, [](const Data& d) { return d.chapter; }},
        {"health", DataManager::IncreaseHealthUpgradeLevel, [](const Data& d) { return d.healthUpgrade; }},
        {"damage", DataManager::IncreaseDamageUpgradeLevel, [](const Data& d) { return d.damageUpgrade; }},
        {"offline", DataManager::IncreaseOfflineEarningsUpgradeLevel,
         [](const Data& d) { return d.offlineEarningsUpgrade; }},
    };
    DataManager::Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, not a reference: the step changes the live record, and a reference would move
        // along with it.
        const Data before = DataManager::GameData();
        c.step();
        const Data after = Stored();
        EXPECT_EQ(c.field(after), c.field(before) + 1);
        EXPECT_EQ(c.field(DataManager::GameData()), c.field(before) + 1);
    }
    DataManager::EarnMoney(50, TransactionMoneyType::Collect);
    EXPECT_EQ(Stored().money, 0);
    DataManager::SetClock([] { return std::string("2027-07-07 07:07:07"); });
    // This save writes the whole record, so the 50 coins earned above reach the file together with
    // the new time.
    DataManager::SetLastOpenTime();
    const Data last = Stored();
    EXPECT_EQ(last.lastOpenDateTime, "2027-07-07 07:07:07");
    EXPECT_EQ(last.money, 50);  // carried along by the next save
}

}  // namespace
}  // namespace vesk::test
