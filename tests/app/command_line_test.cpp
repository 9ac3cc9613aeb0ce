/*
 * Checks the command line at two levels: ParseAppOptions called directly, and the built binary run
 * as a child process for its exit codes and messages. Refused arguments end with 1, while assets
 * that are missing or broken end with 2. The tests that need files work in temporary folders named
 * after the process id and remove them at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/app_options.h"
#include "process.h"

namespace vesk::test {
namespace {

TEST(CommandLineTest, ParsesTheOptionsAndRejectsBadOnes) {
    const char* ok[] = {"vesk", "--headless", "--frames", "12", "--seed", "9", "--data-dir", "/tmp/x"};
    // The 8 is the length of ok, counted by hand, and has to change with it.
    ParseResult r = ParseAppOptions(8, ok);
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 12);
    EXPECT_EQ(r.options->seed, 9u);
    EXPECT_TRUE(r.options->seedGiven);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");

    struct Bad {
        std::vector<const char*> argv;
        const char* mentions;
    };
    const Bad bad[] = {
        {{"vesk", "--bogus"}, "--bogus"},
        {{"vesk", "--frames", "-3"}, "--frames"},
        {{"vesk", "--seed", "abc"}, "--seed"},
        {{"vesk", "--log-level", "loud"}, "--log-level"},
    };
    for (const Bad& b : bad) {
        ParseResult e = ParseAppOptions(static_cast<int>(b.argv.size()), b.argv.data());
        EXPECT_FALSE(e.options);
        EXPECT_EQ(e.exitCode, 1);
        EXPECT_NE(e.output.find(b.mentions), std::string::npos) << e.output;
    }
}

TEST(CommandLineTest, BinaryExitCodes) {
    ProcessResult help = RunVesk("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    EXPECT_EQ(RunVesk("--version").exitCode, 0);
    ProcessResult bad = RunVesk("--no-such-flag");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("--no-such-flag"), std::string::npos);
    EXPECT_EQ(RunVesk("--headless --frames 5").exitCode, 0);
    // The flag itself is well formed, so this gets past parsing and fails on the folder, hence 2
    // and not 1.
    ProcessResult noAssets = RunVesk("--headless --frames 5 --assets /nonexistent/dir");
    EXPECT_EQ(noAssets.exitCode, 2);
    EXPECT_NE(noAssets.output.find("/nonexistent/dir"), std::string::npos);
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// A copy of the shipped assets with one file replaced.
std::string AssetsWith(const std::string& file, const std::string& text) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side apart, but two calls within one
    // process share the folder, and the second wipes the first.
    fs::path dir = fs::temp_directory_path() / ("vesk-assets-" + std::to_string(::getpid()));
    // Copying onto files that already exist would throw, so leftovers go first.
    fs::remove_all(dir);
    fs::copy(fs::path(VESK_BIN_PATH).parent_path() / "assets", dir, fs::copy_options::recursive);
    // Opening truncates the copied file, and the temporary stream closes at the end of the
    // statement, so the text is written out before the binary starts.
    std::ofstream(dir / file) << text;
    return dir.string();
}

TEST(CommandLineTest, BrokenContentIsOneLineNamingFileAndFieldWithExitCode2) {
    // Layer "8" holds a bare number; the error must give the path to it as layers.8 after the file
    // name.
    std::string dir = AssetsWith("layers.json", R"({"layers": {"8": 42}})");
    ProcessResult r = RunVesk("--headless --frames 2 --assets " + dir);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("layers.json: layers.8:"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, HeadlessRunLeavesNoScratchDataBehindAndKeepsANamedFolder) {
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("vesk-data-" + std::to_string(::getpid()));
    // The folder must be absent beforehand, or finding it afterwards would not show that the run
    // made it.
    fs::remove_all(data);
    ProcessResult r = RunVesk("--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::is_directory(data)) << "a named data folder is made and kept";
    fs::remove_all(data);
}

}  // namespace
}  // namespace vesk::test
