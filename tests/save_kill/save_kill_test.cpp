// Kill-during-save: a child process saves while the parent stops it at every system call of the
// save, by SIGKILL right after the call or by making the call fail, and at random moments. After
// each stop the game's start-up reads the folder: it must find the old record or the new one
// (never neither, never a mix), keep anything unreadable aside, and save again.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_manager.h"
#include "game/run_scene.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/engine.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/preference_store.h"
#include "progression/data.h"
#include "progression/data_manager.h"
#include "progression/upgrade_manager.h"
#include "traced_child.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

constexpr const char* kClock = "2026-12-25 12:00:00";

Data Record(int gameCount, int money) {
    Data d;
    d.gameCount = gameCount;
    d.chapter = 1;
    d.money = money;
    d.healthUpgrade = gameCount % 3;
    d.lastOpenDateTime = kClock;
    return d;
}

/// Opens the store in `file` as the game does at start-up and loads the record.
PreferenceLoadReport StartGame(const fs::path& file) {
    auto store = std::make_unique<PreferenceStore>(file);
    const PreferenceLoadReport report = store->Load();
    PreferenceStore::SetCurrent(std::move(store));
    DataManager::ResetForTests();
    DataManager::Load();
    return report;
}

/// What the start-up after a stop found.
struct Outcome {
    bool old = false, fresh = false;  ///< the record before the save, the record it wrote
    bool later = false;               ///< the record of a later save the child went on to make
    std::string found;                ///< the record found, as stored
    bool fromBackup = false;
    int setAside = 0;
    bool nextSaveOk = false;
    std::string Describe() const {
        std::string s = old ? "old" : fresh ? "new" : later ? "next save's" : "NEITHER: " + found;
        if (fromBackup) s += " (from backup)";
        if (setAside) s += ", " + std::to_string(setAside) + " set aside";
        if (!nextSaveOk) s += ", NEXT SAVE FAILED";
        return s;
    }
};

int CountSetAside(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}

/// The first save after the child names `point` (see the child of the run's save points).
TracePlan At(const std::string& point) {
    TracePlan p;
    p.after = "/vesk-kill-point/" + point;
    return p;
}

/// Starts the game on the folder, judges the record, saves it again and reloads.
Outcome Judge(const fs::path& dir, const Data& before, const Data& after, const Data* later = nullptr) {
    const fs::path file = dir / PreferenceStore::kFileName;
    Outcome o;
    LogCapture quiet;
    const PreferenceLoadReport report = StartGame(file);
    o.fromBackup = report.source == PreferenceSource::Backup;
    o.setAside = CountSetAside(dir);
    const Data got = DataManager::GameData();
    o.old = got == before;
    o.fresh = got == after;
    o.later = later && got == *later;
    o.found = got.ToJson();
    o.nextSaveOk = DataManager::Save();
    // The save made after the stop is what the next start reads.
    StartGame(file);
    o.nextSaveOk = o.nextSaveOk && DataManager::GameData() == got;
    return o;
}

class SaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        DataManager::SetClock([] { return std::string(kClock); });
        DataDirResult r = MakeScratchDir();
        ASSERT_TRUE(r) << r.error;
        dir = r.path;
    }
    void TearDown() override {
        PreferenceStore::SetCurrent(nullptr);
        DataManager::ResetForTests();
        DataManager::SetClock(nullptr);
        Log::SetConsoleEnabled(true);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path File() const { return dir / PreferenceStore::kFileName; }
    /// Empties the folder and, unless `record` is null, saves it twice (so a backup exists too).
    void Seed(const Data* record) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path(), ec);
        if (!record) return;
        PreferenceStore store(File());
        store.SetString("musicVolume", "0.5");
        store.SetString(DataManager::kSaveKey, Record(0, 0).ToJson());
        ASSERT_TRUE(store.Save());
        store.SetString(DataManager::kSaveKey, record->ToJson());
        ASSERT_TRUE(store.Save());
    }

    /// Runs the matrix for one save: every call of it killed after it returns and made to fail.
    /// `seed` prepares the folder, `body` is the child, `where` picks which of its saves.
    /// A child whose save failed goes on playing; `later` is the record its next save writes.
    void RunMatrix(const std::string& label, const std::function<void()>& seed,
                   const std::function<int()>& body, const TracePlan& where, const Data& before,
                   const Data& after, const Data* later = nullptr) {
        const TracePlan count = where;
        seed();
        const TraceResult full = RunTraced(body, count);
        ASSERT_EQ(full.exitCode, 0) << label << ": the save does not succeed untouched";
        ASSERT_GE(full.markerOpens, 1) << label << ": the child made no such save";
        ASSERT_GE(full.calls.size(), 6u) << label << ": too few calls seen in the save";
        {
            const Outcome o = Judge(dir, before, after, later);
            EXPECT_TRUE(o.fresh || o.later)
                << label << ": an untouched save does not leave the new record: " << o.Describe();
        }
        std::ostringstream table;
        for (std::size_t n = 0; n <= full.calls.size(); ++n) {
            TracePlan kill = count;
            kill.killAfter = static_cast<int>(n);
            seed();
            const TraceResult k = RunTraced(body, kill);
            EXPECT_TRUE(k.killed) << label << ": kill point " << n << " was not reached";
            const Outcome ko = Judge(dir, before, after);
            EXPECT_TRUE((ko.old || ko.fresh) && ko.nextSaveOk)
                << label << ", killed after call " << n << ": " << ko.Describe();

            std::string failText = "-";
            if (n > 0) {
                TracePlan fail = count;
                fail.failAt = static_cast<int>(n);
                seed();
                const TraceResult f = RunTraced(body, fail);
                const Outcome fo = Judge(dir, before, after, later);
                const bool reportedOk = f.exitCode == 0;
                EXPECT_TRUE((fo.old || fo.fresh || fo.later) && fo.nextSaveOk)
                    << label << ", call " << n << " failing: " << fo.Describe();
                // A save that says it worked has written the new record.
                if (reportedOk) {
                    EXPECT_TRUE(fo.fresh || fo.later)
                        << label << ", call " << n << " failing: reported success but " << fo.Describe();
                }
                failText = std::string(reportedOk         ? "save ok"
                                       : f.exitCode == 10 ? "save failed"
                                                          : "exit " + std::to_string(f.exitCode)) +
                           ", " + fo.Describe();
            }
            table << "| " << label << " | " << n << " | "
                  << (n == 0 ? "(before the temp file's open)" : full.calls[n - 1]) << " | " << ko.Describe()
                  << " | " << failText << " |\n";
        }
        std::cout << table.str();
    }

    fs::path dir;
};

// The record's own save (DataManager::Save over a store with a record and a backup), and the very
// first save into an empty folder.
TEST_F(SaveKillTest, EveryCallOfARecordSave) {
    const Data before = Record(4, 120);
    const Data after = Record(5, 170);
    auto body = [this, after] {
        StartGame(File());
        DataManager::GameData() = after;
        return DataManager::Save() ? 0 : 10;
    };
    RunMatrix(
        "record save", [&] { Seed(&before); }, body, TracePlan{}, before, after);

    Data fresh;
    fresh.lastOpenDateTime = kClock;
    RunMatrix(
        "first save", [&] { Seed(nullptr); }, body, TracePlan{}, fresh, after);
}

// The run's own save points: the count of games at the run's start, the app going to the
// background (with coins earned since) and a purchase in the menu. The child plays the shipped
// run scene headless; after a failed save it goes on, so a later save's record is good too.
TEST_F(SaveKillTest, EveryCallOfTheRunsSavePoints) {
    const Data before = Record(4, 120);
    Data started = before;
    started.gameCount += 1;
    Data paused = started;
    paused.money += 5000;
    auto body = [this] {
        StartGame(File());
        Random::Engine().Seed(3);
        Engine engine;
        LoadGameContent(VESK_ASSETS_DIR, engine);
        RegisterGameScenes(engine, RunSceneOptions{});
        engine.LoadScene(0);
        if (!engine.RunLoadStartups()) return 20;
        for (int i = 0; i < 10; ++i)
            if (!engine.Frame(1.0 / 30.0)) return 21;
        DataManager::EarnMoney(5000, TransactionMoneyType::Collect);
        // The run may save more on its way, at moments of its own; these opens name the next save.
        (void)::open("/vesk-kill-point/pause", O_RDONLY | O_CLOEXEC);
        engine.SetAppPaused(true);
        // The level and its price are saved together.
        (void)::open("/vesk-kill-point/purchase", O_RDONLY | O_CLOEXEC);
        UpgradeManager* shop = engine.ActiveScene().FindComponent<UpgradeManager>();
        if (!shop || !shop->TryUpgradePassive(PassiveUpgradeType::Health)) return 22;
        return PreferenceStore::Current().FailedSaves() == 0 ? 0 : 10;
    };
    // What the purchase leaves: the run played once untouched.
    Seed(&before);
    ASSERT_EQ(RunTraced(body, TracePlan{}).exitCode, 0);
    StartGame(File());
    const Data bought = DataManager::GameData();
    ASSERT_EQ(bought.healthUpgrade, paused.healthUpgrade + 1);
    ASSERT_LT(bought.money, paused.money);

    RunMatrix(
        "run start", [&] { Seed(&before); }, body, TracePlan{}, before, started, &bought);
    // Each save starts from the one before, which completes first.
    RunMatrix(
        "app pause", [&] { Seed(&before); }, body, At("pause"), started, paused, &bought);
    RunMatrix(
        "purchase", [&] { Seed(&before); }, body, At("purchase"), paused, bought);
}

// SIGKILL at random moments while the child saves again and again, the folder carried over from
// kill to kill: each start finds a whole record the child wrote, never an older one than before.
TEST_F(SaveKillTest, RandomKillsDuringRepeatedSaves) {
    const Data first = Record(1, 3);
    Seed(&first);
    std::mt19937 rng(16);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int lastSeen = 1, fromBackup = 0, unchanged = 0;
    constexpr int kKills = 200;
    for (int i = 0; i < kKills; ++i) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            StartGame(File());
            // The kill lands among the saves, not in the start-up before them.
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(1);
            // Each record's money follows from its count, so a mix of two records shows.
            for (int n = DataManager::GameData().gameCount + 1;; ++n) {
                DataManager::GameData() = Record(n, n * 3);
                DataManager::Save();
            }
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1) << "kill " << i << ": the child did not start saving";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        LogCapture quiet;
        const PreferenceLoadReport report = StartGame(File());
        const Data got = DataManager::GameData();
        ASSERT_EQ(got, Record(got.gameCount, got.gameCount * 3)) << "kill " << i << ": not a whole record";
        ASSERT_GE(got.gameCount, lastSeen) << "kill " << i << ": an older record came back";
        EXPECT_EQ(CountSetAside(dir), 0) << "kill " << i;
        if (report.source == PreferenceSource::Backup) ++fromBackup;
        if (got.gameCount == lastSeen) ++unchanged;
        lastSeen = got.gameCount;
        ASSERT_TRUE(DataManager::Save()) << "kill " << i << ": " << PreferenceStore::Current().LastError();
    }
    std::cout << kKills << " random kills: every start found a whole record; " << fromBackup
              << " from the backup (killed between the renames), " << unchanged
              << " with no save completed since the previous kill; last record " << lastSeen << "\n";
}

}  // namespace
}  // namespace vesk::test
