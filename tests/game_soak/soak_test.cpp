/*
 * Plays the game headless on autoplay, ten runs in a row for each chapter, and judges every run by
 * its exit code, its output and the JSON summary it writes. The suite's parameter is the chapter
 * number, so each chapter reports as a test of its own.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "process.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

class SoakTest : public ::testing::TestWithParam<int> {};

// Seeds 1-10 of each chapter with up to 15 game minutes each: at least 7 reach the final boss,
// every run lasts at least 4 game minutes, and none ends on an error.
TEST_P(SoakTest, TenSeedsMostlyReachTheBossAndNoneEndsEarlyOrOnAnError) {
    const int chapter = GetParam();
    // Process id and chapter keep the folders apart when several test processes run at once.
    const fs::path dir = fs::temp_directory_path() /
                         ("vesk-soak-" + std::to_string(::getpid()) + "-" + std::to_string(chapter));
    fs::create_directories(dir);
    int reached = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        const fs::path file = dir / ("seed" + std::to_string(seed) + ".json");
        const ProcessResult r = RunVesk(
            "--headless --autoplay --chapter " + std::to_string(chapter) + " --seed " + std::to_string(seed) +
            " --minutes 15 --log-level warning --summary '" + file.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << "seed " << seed << ": " << r.output;
        const nlohmann::json s = ReadJsonFile(file.string());
        // Stops here because the lookups below need a parsed object.
        ASSERT_FALSE(s.is_discarded()) << "seed " << seed << ": no summary";
        EXPECT_GE(s.at("game_seconds").get<double>(), 240.0)
            << "seed " << seed << " ended early: " << s.dump();
        EXPECT_EQ(r.output.find("error"), std::string::npos) << "seed " << seed << ": " << r.output;
        const double boss = s.at("boss_reached_seconds").get<double>();
        // A negative time marks a run that does not count as reaching the boss; exactly 900 s
        // still counts.
        if (boss >= 0 && boss <= 15 * 60) ++reached;
    }
    EXPECT_GE(reached, 7);
    std::error_code ec;
    // With an error code, a failed clean-up does not throw.
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Chapters, SoakTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Chapter" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace vesk::test
