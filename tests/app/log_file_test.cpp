/*
 * Runs the binary on a data folder of its own and compares the log file left there with the
 * captured output. One test takes the normal path, the other blocks the log folder and expects a
 * warning with the run still succeeding.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "process.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

class AppLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the path is set; the folder is not created, so the first test depends on the run
        // making it.
        data = fs::temp_directory_path() / ("vesk-applog-" + std::to_string(::getpid()));
        fs::remove_all(data);
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing, so cleanup cannot fail
        // a test.
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    fs::path data;
};

TEST_F(AppLogFileTest, ARunLogsIntoLogsVeskLogInItsDataFolderAsWellAsToStderr) {
    ProcessResult r = RunVesk("--headless --frames 3 --data-dir '" + data.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const fs::path file = data / "logs" / "vesk.log";
    ASSERT_TRUE(fs::exists(file)) << r.output;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[info] run finished after 3 frames"), std::string::npos) << text.str();
    EXPECT_NE(r.output.find("run finished after 3 frames"), std::string::npos) << "stderr keeps every line";
    EXPECT_NE(r.output.find("log file: " + file.string()), std::string::npos) << r.output;
}

TEST_F(AppLogFileTest, ALogFileThatCannotBeMadeIsAWarningAndTheRunGoesOn) {
    fs::create_directories(data);
    // A regular file takes the name of the folder, so logs/vesk.log cannot be created beneath it.
    // The data folder has to exist first, because a stream does not create directories.
    std::ofstream(data / "logs") << "a file where the log folder should be";
    ProcessResult r = RunVesk("--headless --frames 3 --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[vesk warning] the log file " + (data / "logs" / "vesk.log").string()),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("run finished after 3 frames"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace vesk::test
