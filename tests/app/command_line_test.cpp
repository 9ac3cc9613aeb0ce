#include <gtest/gtest.h>

#include "app/app_options.h"
#include "process.h"

namespace vesk::test {
namespace {

TEST(CommandLineTest, ParsesTheOptionsAndRejectsBadOnes) {
    const char* ok[] = {"vesk", "--headless", "--frames", "12", "--seed", "9", "--data-dir", "/tmp/x"};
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
    ProcessResult noAssets = RunVesk("--headless --frames 5 --assets /nonexistent/dir");
    EXPECT_EQ(noAssets.exitCode, 2);
    EXPECT_NE(noAssets.output.find("/nonexistent/dir"), std::string::npos);
}

}  // namespace
}  // namespace vesk::test
