/*
 * Exercises PreferenceStore against real files: typed values, the exact text written, the backup,
 * and recovery from broken files and interrupted saves. A store reads its file on first use or on
 * Load, keeps values in memory, and writes them on Save, which leaves the previous file as the
 * backup. Load falls back to that backup and renames unreadable files with a .corrupt-N ending.
 * The tests therefore write with one store and check with a new one, so that what they see comes
 * from disk. Crashes are produced through the save step hook and by killing a child process.
 */
#include "platform/storage/preference_store.h"

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/alloc_counter.h"
#include "platform/base/log.h"
#include "temp_dir.h"

namespace vesk {
namespace {
namespace fs = std::filesystem;

class PreferenceStoreTest : public test::TempDirTest {
protected:
    fs::path File() const { return dir / PreferenceStore::kFileName; }
    fs::path Bak() const { return BackupPathOf(File()); }
    // Numbering starts at 1 and is counted separately for the main file and the backup.
    fs::path Corrupt(int n) const { return fs::path(File().string() + ".corrupt-" + std::to_string(n)); }
    // A store saved once with value `v` under "k".
    void SaveValue(const std::string& v) {
        // Each call uses a new store, as a new run of the program would, so calling this twice
        // leaves the first value in the backup and the second in the file.
        PreferenceStore s(File());
        s.SetString("k", v);
        ASSERT_TRUE(s.Save()) << s.LastError();
    }
    std::string LoadValue(PreferenceSource* source = nullptr) {
        PreferenceStore s(File());
        PreferenceLoadReport r = s.Load();
        if (source) *source = r.source;
        return s.GetString("k", "<none>");
    }
};

TEST_F(PreferenceStoreTest, ValuesOfEachTypeSurviveSaveAndLoad) {
    // The raw literal keeps its backslashes, so this text holds quotes and backslashes that the
    // store must escape again to get the same bytes back.
    const std::string record =
        R"({"gameCount":1,"lastOpenDateTime":"2024-05-01 10:00:00","note":"a \"quoted\"\nline"})";
    {
        PreferenceStore s(File());
        s.SetString("Save", record);
        s.SetInt("count", -7);
        s.SetFloat("volume", 0.1f);
        // A whole number set as a float must still be a float after loading; the GetInt check
        // below gets its fallback only if the file keeps the two kinds apart.
        s.SetFloat("whole", 2.0f);
        s.SetString("gone", "x");
        s.DeleteKey("gone");
        ASSERT_TRUE(s.Save()) << s.LastError();
    }
    PreferenceStore s(File());
    EXPECT_EQ(s.Load().source, PreferenceSource::File);
    EXPECT_EQ(s.GetString("Save"), record);
    EXPECT_EQ(s.GetInt("count"), -7);
    EXPECT_EQ(s.GetFloat("volume"), 0.1f);  // exact: a float survives its text form
    EXPECT_EQ(s.GetFloat("whole", -1), 2.0f);
    EXPECT_EQ(s.GetInt("whole", -1), -1);   // a float is not an int
    EXPECT_EQ(s.GetFloat("count"), -7.0f);  // an int reads as a float
    EXPECT_EQ(s.GetString("count", "fb"), "fb");
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
}

// JSON has no infinity or NaN; a store holding one would save a file that no longer reads.
TEST_F(PreferenceStoreTest, NumbersThatAreNotFiniteAreRefusedAndTheStoreStillReads) {
    {
        PreferenceStore s(File());
        s.SetFloat("volume", 0.5f);
        // The capture still sees messages while the console is off; the console is silenced only
        // because these warnings are expected.
        LogCapture log;
        Log::SetConsoleEnabled(false);
        s.SetFloat("volume", std::nanf(""));
        s.SetFloat("volume", INFINITY);
        s.SetFloat("fresh", -INFINITY);
        Log::SetConsoleEnabled(true);
        // One warning for each refused call. The earlier 0.5 stays, and a refused value does not
        // create its key.
        EXPECT_EQ(log.Count(LogLevel::Warning), 3);
        EXPECT_EQ(s.GetFloat("volume"), 0.5f);
        EXPECT_FALSE(s.HasKey("fresh"));
        ASSERT_TRUE(s.Save()) << s.LastError();
    }
    PreferenceStore s(File());
    const PreferenceLoadReport r = s.Load();
    EXPECT_EQ(r.source, PreferenceSource::File);
    EXPECT_TRUE(r.setAside.empty());
    EXPECT_EQ(s.GetFloat("volume"), 0.5f);
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsSavedNotThrown) {
    {
        PreferenceStore s(File());
        s.SetString("k", "ok");
        // The byte 0xFF cannot occur in UTF-8. Saving replaces it with U+FFFD, the bytes EF BF BD,
        // and warns, so one bad text does not cost the other keys.
        s.SetString("bad", "a\xff");
        LogCapture log;
        Log::SetConsoleEnabled(false);
        EXPECT_TRUE(s.Save());
        Log::SetConsoleEnabled(true);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    PreferenceStore s(File());
    EXPECT_EQ(s.Load().source, PreferenceSource::File);
    EXPECT_EQ(s.GetString("k"), "ok");
    EXPECT_EQ(s.GetString("bad"), "a\xEF\xBF\xBD");
}

// The store's text is written by hand while every text is UTF-8: it must be exactly the JSON
// library's indented text of the same values (ints, floats, escapes, key order, the empty
// store), and the library's own replacement where a text is not UTF-8.
TEST_F(PreferenceStoreTest, TheStoreTextIsTheJsonLibrarysText) {
    // Only the value field that matches kind is used; the others are fillers.
    struct Entry {
        std::string key;
        int kind;  // 0 text, 1 int, 2 float
        std::string text;
        int i;
        float f;
    };
    // The last three stores hold byte sequences that look like UTF-8 but are invalid: C0 AF is an
    // overlong form, ED A0 80 encodes a surrogate, F4 90 80 80 lies past U+10FFFF, and E4 B8 is a
    // three-byte character cut short. Stores with a good key beside the bad one show that valid
    // text passes unchanged.
    const std::vector<std::vector<Entry>> stores = {
        {},
        {{"Save", 0, "{\"money\":5,\"when\":\"2026-01-02T03:04:05+00:00\"}", 0, 0}},
        {{"b", 1, "", INT_MIN, 0},
         {"a", 1, "", 42, 0},
         {"c", 2, "", 0, 0.1f},
         {"d", 2, "", 0, -3.0f},
         {"e", 2, "", 0, 1e30f},
         {"f", 2, "", 0, -3.4028235e38f}},
        {{"ctl", 0, "tab\t nl\n cr\r bs\b ff\f bell\x07 esc\x1b del\x7f q\" s\\ /", 0, 0},
         {"中文键", 0, "金币 🔥 é", 0, 0}},
        {{"good", 0, "ok", 0, 0}, {"overlong", 0, "\xc0\xaf", 0, 0}},
        {{"surrogate", 0, "\xed\xa0\x80", 0, 0}},
        {{"past max", 0, "\xf4\x90\x80\x80", 0, 0}, {"cut", 0, "ab\xe4\xb8", 0, 0}},
    };
    Log::SetConsoleEnabled(false);
    for (const auto& entries : stores) {
        PreferenceStore store;
        nlohmann::json j = nlohmann::json::object();
        for (const Entry& e : entries) {
            if (e.kind == 0) {
                store.SetString(e.key, e.text);
                j[e.key] = e.text;
            } else if (e.kind == 1) {
                store.SetInt(e.key, e.i);
                j[e.key] = e.i;
            } else {
                store.SetFloat(e.key, e.f);
                // The library prints doubles, so the float is widened first: 0.1f is expected as
                // 0.10000000149011612, not as 0.1.
                j[e.key] = static_cast<double>(e.f);
            }
        }
        // Two-space indent, non-ASCII characters left as they are, and replacement instead of an
        // exception for invalid UTF-8. The store ends its text with a newline, which dump does not
        // add.
        const std::string want = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        EXPECT_EQ(store.Serialize(), want) << (entries.empty() ? "(empty)" : entries.front().key);
    }
    Log::SetConsoleEnabled(true);
}

// The saved record goes to disk every few seconds while coins come in: once the store has saved,
// saving a text of the same length again makes no heap allocation, and what is on disk is the
// last text.
TEST_F(PreferenceStoreTest, SavingAgainAllocatesNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    PreferenceStore s(File());
    s.SetInt("n", 1);
    s.SetString("Save", "{\"money\":1000,\"text\":\"金币 and a longer text\"}");
    // The first save finds no file to back up and the second does, so both paths have run once
    // before counting starts.
    ASSERT_TRUE(s.Save()) << s.LastError();
    ASSERT_TRUE(s.Save()) << s.LastError();
    const AllocScope scope;
    // Every amount from 1001 to 1005 has four digits, which keeps the text at the same length, and
    // formatting into a stack buffer keeps the test's own work off the heap.
    for (int money = 1001; money <= 1005; ++money) {
        char text[80];
        std::snprintf(text, sizeof text, "{\"money\":%d,\"text\":\"金币 and a longer text\"}", money);
        s.SetString("Save", text);
        s.SetInt("n", money);
        ASSERT_TRUE(s.Save()) << s.LastError();
    }
    // Checked before the reread below, which may allocate.
    EXPECT_EQ(scope.Delta(), 0u);
    PreferenceStore reread(File());
    EXPECT_EQ(reread.GetString("Save"), "{\"money\":1005,\"text\":\"金币 and a longer text\"}");
    EXPECT_EQ(reread.GetInt("n"), 1005);
}

TEST_F(PreferenceStoreTest, FirstUseReadsTheFileSoASaveKeepsOtherKeys) {
    SaveValue("old");
    {
        PreferenceStore s(File());
        // Setting a value must first pull in the existing file; otherwise this save would write
        // only "other" and lose "k".
        s.SetInt("other", 3);  // no explicit Load
        ASSERT_TRUE(s.Save());
    }
    PreferenceStore s(File());
    EXPECT_EQ(s.GetString("k"), "old");
    EXPECT_EQ(s.GetInt("other"), 3);
}

TEST_F(PreferenceStoreTest, SaveKeepsThePreviousVersionAsBackup) {
    SaveValue("one");
    // The first save had no earlier version to keep, so no backup appears until the second.
    EXPECT_FALSE(fs::exists(Bak()));
    SaveValue("two");
    PreferenceStore bak(Bak());
    EXPECT_EQ(bak.GetString("k"), "one");
    EXPECT_EQ(LoadValue(), "two");

    // With the main file gone, the load has to come from the backup, which is one save behind.
    fs::remove(File());
    PreferenceSource src;
    EXPECT_EQ(LoadValue(&src), "one");
    EXPECT_EQ(src, PreferenceSource::Backup);
}

TEST_F(PreferenceStoreTest, AStoreInMemoryWritesNothing) {
    PreferenceStore s;
    s.SetString("k", "v");
    // Without a path there is nothing to write, and Save counts that as success; Persistent tells
    // such a store apart.
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.Persistent());
    EXPECT_EQ(s.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, UnreadableStoresAreSetAsideAndTheBackupIsUsed) {
    struct Case {
        const char* name;
        const char* text;
    };
    // One bad value condemns the whole file: the 2.4e73 case also has a valid "k", yet the backup
    // is used. 3000000000 is valid JSON but exceeds the int maximum of 2147483647.
    const Case cases[] = {
        {"torn", R"({"k": "new", "oth)"},       {"empty", ""},
        {"not an object", R"(["k", "v"])"},     {"bool value", R"({"k": true})"},
        {"object value", R"({"k": {"a": 1}})"}, {"int out of range", R"({"k": 3000000000})"},
        {"float out of range", R"({"k": "v", "n": 2.4e73})"}, {"null value", R"({"k": null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder keeps the set-aside name at .corrupt-1 in every case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveValue("good");
        SaveValue("good2");  // the backup now holds "good"
        WriteText(File(), c.text);

        LogCapture log;
        Log::SetConsoleEnabled(false);
        PreferenceStore s(File());
        PreferenceLoadReport r = s.Load();
        Log::SetConsoleEnabled(true);
        EXPECT_EQ(r.source, PreferenceSource::Backup);
        EXPECT_EQ(s.GetString("k"), "good");
        ASSERT_EQ(r.setAside.size(), 1u);
        EXPECT_EQ(r.setAside[0], Corrupt(1));
        EXPECT_EQ(ReadText(Corrupt(1)), c.text);  // kept byte for byte
        EXPECT_TRUE(log.Contains(File().string())) << log.Text();
        EXPECT_TRUE(log.Contains(Corrupt(1).string())) << log.Text();

        // The next save must not spend the good backup on the broken file.
        s.SetString("k", "after");
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(PreferenceStore(Bak()).GetString("k"), "good");
        EXPECT_EQ(LoadValue(), "after");
    }
}

TEST_F(PreferenceStoreTest, CorruptFilesNeverOverwriteEarlierOnes) {
    Log::SetConsoleEnabled(false);
    WriteText(File(), "first");
    WriteText(Bak(), "{bad backup");
    PreferenceStore s(File());
    PreferenceLoadReport r = s.Load();
    EXPECT_EQ(r.source, PreferenceSource::Empty);
    // The main file is listed before the backup, because the backup is tried only after the main
    // file fails.
    EXPECT_EQ(r.setAside, (std::vector<fs::path>{Corrupt(1), fs::path(Bak().string() + ".corrupt-1")}));

    // The bad backup was already moved away, so only the main file is set aside this time, and it
    // takes number 2 because 1 is in use.
    WriteText(File(), "second");
    r = PreferenceStore(File()).Load();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(r.setAside, std::vector<fs::path>{Corrupt(2)});
    EXPECT_EQ(ReadText(Corrupt(1)), "first");
    EXPECT_EQ(ReadText(Corrupt(2)), "second");
}

TEST_F(PreferenceStoreTest, SaveIntoAMissingFolderFailsAndKeepsTheValues) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    // Save does not create the missing parent folder; it fails and names the path in its error.
    PreferenceStore s(dir / "nope" / PreferenceStore::kFileName);
    s.SetString("k", "v");
    EXPECT_FALSE(s.Save());
    Log::SetConsoleEnabled(true);
    EXPECT_NE(s.LastError().find("nope"), std::string::npos) << s.LastError();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(s.GetString("k"), "v");
}

// Thrown from the step hook to abandon a save partway. It does not derive from std::exception, so
// a handler for that type would not catch it.
struct SimulatedCrash {};

TEST_F(PreferenceStoreTest, ACrashAfterAnyStepLeavesTheOldOrTheNewValue) {
    struct Case {
        SaveStep crashAfter;
        const char* expected;
    };
    // The rename is the point where a save takes effect: stopping at any step before it gives the
    // old value, and after it the new one.
    const Case cases[] = {
        {SaveStep::TempWritten, "old"}, {SaveStep::TempSynced, "old"},      {SaveStep::BackupMade, "old"},
        {SaveStep::Renamed, "new"},     {SaveStep::DirectorySynced, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.crashAfter));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Two saves, so that both the file and the backup exist before the interrupted one.
        SaveValue("older");
        SaveValue("old");
        {
            PreferenceStore s(File());
            s.SetString("k", "new");
            s.SetSaveStepHook([&](SaveStep step) {
                if (step == c.crashAfter) throw SimulatedCrash{};
            });
            EXPECT_THROW(s.Save(), SimulatedCrash);
        }
        EXPECT_EQ(LoadValue(), c.expected);

        // The store recovers: a save after the crash works, and a crash in that one still leaves
        // a good value behind.
        PreferenceStore s(File());
        s.Load();
        s.SetString("k", "next");
        // This second save stops between the backup and the rename, so the value from before it
        // must still load.
        s.SetSaveStepHook([](SaveStep step) {
            if (step == SaveStep::BackupMade) throw SimulatedCrash{};
        });
        EXPECT_THROW(s.Save(), SimulatedCrash);
        EXPECT_EQ(LoadValue(), c.expected);
        // An empty hook removes the crash, so the same store can now finish its save.
        s.SetSaveStepHook({});
        ASSERT_TRUE(s.Save());
        EXPECT_EQ(LoadValue(), "next");
    }
}

// A child process saves in a loop and is killed at a random moment after its first save of the
// round; the store left behind must always load, with a value of this round (from the file, or
// from the backup when the kill fell between the backup and the rename).
TEST_F(PreferenceStoreTest, KilledWriterNeverLeavesATornStore) {
    // A fixed seed repeats the same delays on each run, though the exact moment of a kill still
    // depends on scheduling.
    std::mt19937 rng(12345);
    int last = 0;
    int fromBackup = 0;
    SaveValue("0");
    for (int round = 0; round < 40; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        // Drawn before the fork, so the parent's generator moves on and each round's child gets
        // its own sequence.
        const unsigned childSeed = rng();
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(saved[0]);
            std::mt19937 crng(childSeed);
            PreferenceStore s(File());
            // Counting resumes from the value on disk, so numbers grow across rounds and a lost
            // save can be noticed.
            int k = std::stoi(s.GetString("k", "0"));
            // Pausing 0 to 199 microseconds after each step gives the kill a chance to land
            // between steps.
            s.SetSaveStepHook([&crng](SaveStep) { ::usleep(crng() % 200); });
            for (;;) {
                ++k;
                s.SetString("k", std::to_string(k));
                // The length follows from k, so 7 goes with 1007 characters; a store that mixed
                // two saves would fail the size check below.
                s.SetString("payload", std::string(static_cast<size_t>(1000 + k % 5000), 'x'));
                // _exit ends the child without running the test program's exit handlers, and the
                // code tells a failed save from a failed pipe write.
                if (!s.Save()) ::_exit(3);
                const char one = 1;
                if (::write(saved[1], &one, 1) != 1) ::_exit(4);
            }
        }
        ::close(saved[1]);
        char c;
        // A byte arrives only after a completed save. The parent has closed its own write end, so
        // if the child dies early the read returns 0 instead of blocking.
        const bool progressed = ::read(saved[0], &c, 1) == 1;
        ::usleep(rng() % 3000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(saved[0]);
        // The child must have died from the signal; an exit by its own code means that a save or a
        // pipe write failed.
        ASSERT_TRUE(progressed && WIFSIGNALED(status))
            << "round " << round << ": the writer failed by itself";

        PreferenceStore s(File());
        Log::SetConsoleEnabled(false);  // loading from the backup after some kills is expected
        PreferenceLoadReport r = s.Load();
        Log::SetConsoleEnabled(true);
        ASSERT_TRUE(r.setAside.empty()) << "round " << round << ": a torn store was found";
        ASSERT_NE(r.source, PreferenceSource::Empty) << "round " << round;
        fromBackup += r.source == PreferenceSource::Backup;
        const int k = std::stoi(s.GetString("k", "-1"));
        // The child completed at least one save beyond the value it started from, so k must be
        // strictly higher than last round.
        ASSERT_GT(k, last) << "round " << round << ": a completed save was lost";
        EXPECT_EQ(s.GetString("payload").size(), static_cast<size_t>(1000 + k % 5000));
        last = k;
    }
    // Recorded but not checked, because how often a kill lands in that window is a matter of
    // timing.
    RecordProperty("LoadsFromBackup", fromBackup);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

TEST_F(PreferenceStoreTest, AFolderInPlaceOfTheStoreWarnsOnEverySaveAndKeepsTheValues) {
    // The inner folder makes the obstacle non-empty, and finding it at the end shows that nothing
    // was moved or deleted.
    fs::create_directories(File() / "inside");
    LogCapture log;
    Log::SetConsoleEnabled(false);
    PreferenceStore s(File());
    // The first use reads the store, so the warning comes here, before any save.
    s.SetString("k", "v");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(File().string() + " is a folder")) << log.Text();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(s.Save());
        // The count goes up with every failed attempt, and each one logs its own error.
        EXPECT_EQ(s.FailedSaves(), i);
        EXPECT_EQ(log.Count(LogLevel::Error), i);
    }
    Log::SetConsoleEnabled(true);
    EXPECT_NE(s.LastError().find(File().string() + " is a folder"), std::string::npos) << s.LastError();
    EXPECT_TRUE(fs::is_directory(File() / "inside")) << "the folder is left as it was";
    EXPECT_EQ(s.GetString("k"), "v");
}

}  // namespace
}  // namespace vesk
