/*
 * Runs the log's file output against real files in a temporary folder. The tests open a file, log
 * through the static Log functions and read the text back from disk, covering level filtering,
 * appending, rollover, a path that cannot be opened, and allocations. Log is shared by the whole
 * process, so the fixture has to restore its settings after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/alloc_counter.h"
#include "platform/base/log.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Binary mode returns the bytes as they were written, so the searches for "\n" hold. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder per test; the log's console and level are put back and its file closed after.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("vesk-log-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // The file is closed before its folder is removed.
        Log::CloseFile();
        Log::SetConsoleEnabled(true);
        Log::SetMinimumLevel(LogLevel::Info);
        // With an error code remove_all reports a failure there instead of throwing, so a failed
        // cleanup does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(LogFileTest, EveryLineThatPassesTheLevelIsInTheFileAtOnceAlsoWithTheConsoleOff) {
    const fs::path file = dir / "logs" / "vesk.log";
    // SetUp makes only the outer folder, so OpenFile has to create "logs" itself.
    ASSERT_TRUE(Log::OpenFile(file.string()));
    EXPECT_TRUE(Log::FileOpen());
    Log::Info("alpha");
    Log::Warning("beta");
    Log::Error("gamma");
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("delta");
    Log::Warning("epsilon");

    // Read while the file is still open: each line is flushed as it is written.
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("[info] alpha\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] beta\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] gamma\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] epsilon\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("delta"), std::string::npos) << "below the minimum level";
    // A search by rfind from position 0 can match only at the very start of the text.
    EXPECT_EQ(text.rfind("[20", 0), 0u) << "each line starts with its date: " << text;

    // Reopening appends (the previous session stays above), closing stops the file.
    Log::CloseFile();
    Log::Error("while closed");
    ASSERT_TRUE(Log::OpenFile(file.string()));
    Log::Error("second session");
    const std::string again = ReadAll(file);
    EXPECT_NE(again.find("alpha"), std::string::npos);
    EXPECT_NE(again.find("second session"), std::string::npos);
    EXPECT_EQ(again.find("while closed"), std::string::npos);
}

TEST_F(LogFileTest, AFullFileRollsOverKeepingTheGivenNumberOfOlderOnes) {
    const fs::path file = dir / "vesk.log";
    constexpr std::size_t kMax = 2048;
    ASSERT_TRUE(Log::OpenFile(file.string(), kMax, 2));
    const std::string line(60, 'x');
    // Each line carries at least 62 characters, so 200 of them pass 12,400 bytes. That is more
    // than three files of 2048 bytes can hold (6144), so the oldest lines have to be dropped.
    for (int i = 0; i < 200; ++i) Log::Info(std::to_string(i) + " " + line);

    for (const char* name : {"vesk.log", "vesk.1.log", "vesk.2.log"}) {
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_LE(fs::file_size(dir / name), kMax) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "vesk.3.log")) << "only two older files are kept";
    EXPECT_NE(ReadAll(file).find("199 " + line), std::string::npos)
        << "the newest line is in the current file";
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsAWarningAndTheLogGoesOn) {
    // A regular file stands where a folder is needed, so nothing can be created below it, whatever
    // rights the test runs with.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    const fs::path file = dir / "blocker" / "logs" / "vesk.log";
    LogCapture capture;
    EXPECT_FALSE(Log::OpenFile(file.string()));
    EXPECT_FALSE(Log::FileOpen());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains(file.string())) << capture.Text();
    Log::Error("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}

TEST_F(LogFileTest, WithTheFileOpenShortLinesAllocateNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    ASSERT_TRUE(Log::OpenFile((dir / "vesk.log").string()));
    // Logged before the counting scope opens, so that one-time allocations of the first line are
    // not counted.
    Log::Info("warm-up");
    AllocScope scope;
    for (int i = 0; i < 100; ++i) Log::Warning("a short line, formatted in the logger's own buffer");
    EXPECT_EQ(scope.Delta(), 0u);
}

}  // namespace
}  // namespace vesk
