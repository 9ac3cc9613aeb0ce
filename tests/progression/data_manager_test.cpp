// The saved record: first launch, the stored text, money notifications, each progress step on disk
// at once, unreadable records kept aside, and the save on a fatal frame.
#include <climits>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/alloc_counter.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/storage/preference_store.h"
#include "progression/data_manager.h"
#include "progression/i_data_manager.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

// The manager and the current store are static, so each test gets an empty folder, a new store on
// it, a reset manager and a fixed clock. With the clock fixed, a new record's date can be compared
// exactly.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vesk-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        OpenStore();
        DataManager::ResetForTests();
        DataManager::SetClock([] { return std::string("2026-01-02 03:04:05"); });
    }
    void TearDown() override {
        DataManager::SetClock(nullptr);
        DataManager::ResetForTests();
        // The store is taken out of use before the folder with its file is removed.
        PreferenceStore::SetCurrent(nullptr);
        fs::remove_all(dir);
    }
    /// A fresh store on the same file, as after an app restart.
    PreferenceStore& OpenStore() {
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName));
        return PreferenceStore::Current();
    }
    /// The record as a fresh start of the app would read it from the file.
    Data Stored() {
        // Reads through a second store object on the same path, so a value that the current store
        // holds only in memory does not count as stored.
        PreferenceStore fresh(dir / PreferenceStore::kFileName);
        Data d;
        std::string problem;
        EXPECT_TRUE(Data::FromJson(fresh.GetString(DataManager::kSaveKey), d, problem)) << problem;
        return d;
    }
    fs::path dir;
};

TEST_F(DataManagerTest, FirstLaunchThenFirstRunStoresTheRecord) {
    DataManager::Load();
    const Data& d = DataManager::GameData();
    // The values follow the field order of the stored text: gameCount, chapter, money,
    // healthUpgrade, damageUpgrade, offlineEarningsUpgrade, lastOpenDateTime.
    EXPECT_EQ(d, (Data{0, 0, 0, 0, 0, 0, "2026-01-02 03:04:05"}));
    EXPECT_FALSE(PreferenceStore::Current().HasKey("Save"));  // not saved until a level is ready

    // The clock moves on, yet the text saved below still carries the date taken at Load; only
    // SetLastOpenTime at the end of the test replaces it.
    DataManager::SetClock([] { return std::string("2030-12-31 23:59:59"); });
    DataManager::GameCountUp();
    EXPECT_EQ(PreferenceStore::Current().GetString("Save"),
              R"({"gameCount":1,"chapter":0,"money":0,"healthUpgrade":0,"damageUpgrade":0,)"
              R"("offlineEarningsUpgrade":0,"lastOpenDateTime":"2026-01-02 03:04:05"})");

    // After a restart the record comes back from the file.
    DataManager::CompleteChapter();
    DataManager::IncreaseDamageUpgradeLevel();
    DataManager::ResetForTests();
    OpenStore();
    DataManager::Load();
    // One game count, one chapter and one damage level were stored before the restart, hence the
    // ones in first, second and fifth place.
    EXPECT_EQ(DataManager::GameData(), (Data{1, 1, 0, 0, 1, 0, "2026-01-02 03:04:05"}));
    DataManager::SetLastOpenTime();
    EXPECT_EQ(DataManager::GameData().lastOpenDateTime, "2030-12-31 23:59:59");
}

TEST_F(DataManagerTest, EarnMoneyNotifiesWithoutSaving) {
    DataManager::Load();
    std::vector<std::pair<int, TransactionMoneyType>> heard;
    const auto token = DataManager::MoneyUpdateEvent().Add(
        [&heard](int amount, TransactionMoneyType type) { heard.emplace_back(amount, type); });
    // Amounts are signed: 50 - 30 leaves 20, and listeners receive the signed amount together with
    // its type.
    DataManager::EarnMoney(50, TransactionMoneyType::Collect);
    DataManager::EarnMoney(-30, TransactionMoneyType::Upgrade);
    EXPECT_EQ(DataManager::GameData().money, 20);
    EXPECT_EQ(heard, (std::vector<std::pair<int, TransactionMoneyType>>{
                         {50, TransactionMoneyType::Collect}, {-30, TransactionMoneyType::Upgrade}}));
    EXPECT_FALSE(PreferenceStore::Current().HasKey("Save"));
    DataManager::MoneyUpdateEvent().Remove(token);
    // The listener is gone by now, so this earning changes the money but leaves the heard list at
    // two entries.
    DataManager::EarnMoney(1, TransactionMoneyType::Offline);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(DataManagerTest, UnreadableRecordsAreKeptAsideAndTheLastGoodRecordIsUsed) {
    const Data good{4, 2, 70, 1, 0, 3, "2025-05-05 05:05:05"};
    // These texts are refused as a whole: broken syntax, a root that is not an object, or a field
    // of the wrong kind. A number written with a fraction or an exponent counts as the wrong kind,
    // even 2.0. Integers that are merely out of range are treated differently, field by field, in
    // a later test.
    struct Case {
        const char* text;  ///< null: the int 5 under "Save"
    } cases[] = {
        {"{not json"},
        {"[1,2,3]"},
        {R"({"gameCount":"three"})"},
        {R"({"money":1.5})"},
        {R"({"money":9.223372036854775808e18})"},
        {R"({"chapter":2.0})"},
        {R"({"lastOpenDateTime":12})"},
        {nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "5");
        // Two good saves, so that the backup holds the good record; then the file gets the bad one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        OpenStore();
        PreferenceStore::Current().SetString("Save", Data{1, 0, 0, 0, 0, 0, "x"}.ToJson());
        ASSERT_TRUE(PreferenceStore::Current().Save());
        PreferenceStore::Current().SetString("Save", good.ToJson());
        ASSERT_TRUE(PreferenceStore::Current().Save());
        if (c.text)
            PreferenceStore::Current().SetString("Save", c.text);
        else
            PreferenceStore::Current().SetInt("Save", 5);
        // The third save: the backup is now expected to hold what the second one wrote, not the
        // first record with the date "x".
        ASSERT_TRUE(PreferenceStore::Current().Save());
        // A value that was stored as an int is kept aside as its decimal text.
        const std::string kept = c.text ? c.text : "5";

        // The store is opened anew and the manager reset, so Load sees what a restarted app would
        // see.
        PreferenceStore& store = OpenStore();
        DataManager::ResetForTests();
        // Opened just before Load, so the expected single warning is not mixed with messages from
        // the preparation.
        LogCapture log;
        DataManager::Load();
        EXPECT_EQ(DataManager::GameData(), good);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("Save.corrupt")) << log.Text();
        EXPECT_EQ(store.GetString("Save.corrupt"), kept);
        // The backup still holds the good record, not one made since.
        EXPECT_EQ(store.BackupString("Save"), good.ToJson());

        // Play on: the count goes on from the good record and the broken text stays kept.
        DataManager::GameCountUp();
        // Two counts on top of the restored 4 must give 6 on disk; a manager that had started a
        // new record would give 2.
        DataManager::GameCountUp();
        PreferenceStore& reopened = OpenStore();
        EXPECT_EQ(reopened.GetString("Save.corrupt"), kept);
        EXPECT_EQ(Stored().gameCount, good.gameCount + 2);
    }
}

TEST_F(DataManagerTest, LaterBrokenTextsGetKeysOfTheirOwnAndNoBackupMeansANewRecord) {
    // The third text repeats the first, so three rounds leave two keys, Save.corrupt and
    // Save.corrupt.1.
    const char* texts[] = {"{not json", "{also broken", "{not json"};
    for (const char* text : texts) {
        // Set in the store's memory only; Load reads from the same current store, so no save is
        // needed here.
        PreferenceStore::Current().SetString("Save", text);
        DataManager::ResetForTests();
        DataManager::Load();
        EXPECT_EQ(DataManager::GameData(), (Data{0, 0, 0, 0, 0, 0, "2026-01-02 03:04:05"}));
        // Writes the store to disk and puts a readable record back under "Save", which the next
        // round breaks again.
        DataManager::GameCountUp();
    }
    PreferenceStore& reopened = OpenStore();
    EXPECT_EQ(reopened.GetString("Save.corrupt"), "{not json");
    EXPECT_EQ(reopened.GetString("Save.corrupt.1"), "{also broken");
    EXPECT_FALSE(reopened.HasKey("Save.corrupt.2")) << "the same text is kept once";
}

TEST_F(DataManagerTest, OutOfRangeFieldsTakeTheirNewRecordValuesWithOneWarning) {
    // These records parse, but some integers do not fit their field. The large amounts are the top
    // of unsigned 64 bits, one above the top of signed 64 bits, and a value beyond a 32-bit int.
    // Counts and levels may not be negative, while money may. A field that fails falls back alone:
    // the last row loses three fields, keeps its money of 5 and still logs one warning.
    struct Case {
        const char* text;
        Data expected;
        int warnings;
    } cases[] = {
        {R"({"gameCount":3,"money":7})",
         {3, 0, 7, 0, 0, 0, "2026-01-02 03:04:05"},
         0},  // missing keys: new-record values
        {R"({"gameCount":3,"money":-40})",
         {3, 0, -40, 0, 0, 0, "2026-01-02 03:04:05"},
         0},  // overspent money stays
        {R"({"gameCount":3,"money":18446744073709551615})", {3, 0, 0, 0, 0, 0, "2026-01-02 03:04:05"}, 1},
        {R"({"gameCount":3,"money":9223372036854775808})", {3, 0, 0, 0, 0, 0, "2026-01-02 03:04:05"}, 1},
        {R"({"gameCount":3,"money":99999999999})", {3, 0, 0, 0, 0, 0, "2026-01-02 03:04:05"}, 1},
        {R"({"gameCount":3,"chapter":-7})", {3, 0, 0, 0, 0, 0, "2026-01-02 03:04:05"}, 1},
        {R"({"gameCount":-1,"healthUpgrade":-2,"damageUpgrade":4294967296,"money":5})",
         {0, 0, 5, 0, 0, 0, "2026-01-02 03:04:05"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PreferenceStore::Current().SetString("Save", c.text);
        DataManager::ResetForTests();
        LogCapture log;
        DataManager::Load();
        EXPECT_EQ(DataManager::GameData(), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << log.Text();
        // A record with fields out of range is still used, so its text is not kept aside as a
        // broken one.
        EXPECT_FALSE(PreferenceStore::Current().HasKey("Save.corrupt"));
    }
}

// Every step of lasting progress is on disk as soon as it is made; only money waits for a save.
TEST_F(DataManagerTest, EachProgressStepIsStoredAtOnce) {
    // Pairs a step with the reader of the field it should raise, so one loop can check memory and
    // disk for each of them.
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
        // A copy, not a reference: the step changes the live record, and the old value is needed
        // for the comparison.
        const Data before = DataManager::GameData();
        c.step();
        // Read from the file straight after the step, with no save called by the test.
        const Data after = Stored();
        EXPECT_EQ(c.field(after), c.field(before) + 1);
        EXPECT_EQ(c.field(DataManager::GameData()), c.field(before) + 1);
    }
    DataManager::EarnMoney(50, TransactionMoneyType::Collect);
    // The 50 is in memory by now, but the file still holds the amount from the last step.
    EXPECT_EQ(Stored().money, 0);
    DataManager::SetClock([] { return std::string("2027-07-07 07:07:07"); });
    DataManager::SetLastOpenTime();
    const Data last = Stored();
    EXPECT_EQ(last.lastOpenDateTime, "2027-07-07 07:07:07");
    EXPECT_EQ(last.money, 50);  // carried along by the next save
}

/// Fails in its per-frame step.
class Crasher final : public Component {
    VESK_COMPONENT(Crasher)
public:
    Crasher() = default;
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(DataManagerTest, AFatalFrameSavesTheRecord) {
    Log::SetConsoleEnabled(false);
    {
        Engine engine;
        DataManager::Load();
        DataManager::EarnMoney(42, TransactionMoneyType::Collect);  // in memory only
        engine.ActiveScene().CreateEntity("bad").AddComponent<Crasher>();
        // The exception does not leave Frame; the failure is reported as a false return.
        EXPECT_FALSE(engine.Frame(1.0 / 30));
    }
    Log::SetConsoleEnabled(true);
    // The test never saves and Stored reads the file, so the 42 must have been written between the
    // failing frame and the engine's end.
    EXPECT_EQ(Stored().money, 42);
}

// The record's text is written by hand (it is saved every few seconds while coins come in): it
// must be the JSON library's text of the same object, for every field value, and restating it
// makes no allocation.
TEST_F(DataManagerTest, TheRecordTextIsTheLibrarysAndRestatingItAllocatesNothing) {
    // The rows cover a default record, a usual one, the int limits with a negative amount, and a
    // date text with quotes, a backslash, control characters and multi-byte UTF-8, where escaping
    // written by hand could differ from the library's.
    const Data cases[] = {
        Data{},
        Data{3, 2, 1500, 4, 5, 6, "2026-05-01T12:00:00+02:00"},
        Data{INT_MAX, INT_MIN, -7, 0, INT_MAX, 1, ""},
        Data{1, 0, 0, 0, 0, 0, "quote \" back \\ nl \n tab \t bell \x07 del \x7f 时间 \xf0\x9f\x94\xa5"},
    };
    for (const Data& d : cases) {
        SCOPED_TRACE(d.lastOpenDateTime);
        // The ordered type keeps keys in the order they are inserted. The plain json type sorts
        // them by name, and the texts would differ even for equal values.
        nlohmann::ordered_json j;
        j["gameCount"] = d.gameCount;
        j["chapter"] = d.chapter;
        j["money"] = d.money;
        j["healthUpgrade"] = d.healthUpgrade;
        j["damageUpgrade"] = d.damageUpgrade;
        j["offlineEarningsUpgrade"] = d.offlineEarningsUpgrade;
        j["lastOpenDateTime"] = d.lastOpenDateTime;
        EXPECT_EQ(d.ToJson(), j.dump());
        Data back;
        std::string problem;
        ASSERT_TRUE(Data::FromJson(d.ToJson(), back, problem)) << problem;
        EXPECT_EQ(back.lastOpenDateTime, d.lastOpenDateTime);
        EXPECT_EQ(back.money, d.money);
    }
    // The comparison with the library is complete here, so the test ends as passed, not skipped,
    // when allocations cannot be counted.
    if (!AllocCounter::Active()) return;
    DataManager::Load();
    DataManager::GameData().money = 1000;  // as many digits all along: the text keeps its length
    // The first staging happens outside the scope, so storage for the text is in place before
    // counting starts.
    DataManager::Stage();
    const AllocScope scope;
    // Money runs from 1000 to 1050, four digits throughout, so the new text is as long as the one
    // it replaces.
    for (int i = 0; i < 5; ++i) {
        DataManager::GameData().money += 10;
        DataManager::Stage();
    }
    EXPECT_EQ(scope.Delta(), 0u);
    Data stored;
    std::string problem;
    // Stage puts the text into the current store, from where it is read back without a save.
    ASSERT_TRUE(Data::FromJson(PreferenceStore::Current().GetString("Save"), stored, problem)) << problem;
    EXPECT_EQ(stored.money, DataManager::GameData().money);
}

// The null manager accepts the setters without effect: the scales stay at 1 whatever was set.
// Valid lets a caller tell it from a real one.
TEST(NullDataManagerTest, ReportsDefaultsAndIgnoresWrites) {
    NullDataManager m;
    m.SetNoShadow(true);
    m.SetResolutionScale(0.5f);
    m.SetDrawDistanceScale(3.0f);
    EXPECT_FALSE(m.Valid());
    EXPECT_FALSE(m.NoShadow());
    EXPECT_EQ(m.ResolutionScale(), 1.0f);
    EXPECT_EQ(m.DrawDistanceScale(), 1.0f);
}

}  // namespace
}  // namespace vesk::test
