#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "process.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

class RunSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vesk-summary-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    /// A short autoplay run; the parsed summary.
    nlohmann::json Run(int seed, const std::string& extra = "") {
        // Built by appending: GCC 12 at -O3 reports a false -Wrestrict on a one-letter literal + std::string.
        std::string name = "s";
        name.append(std::to_string(seed)).append("_").append(std::to_string(runs++)).append(".json");
        const fs::path file = dir / name;
        ProcessResult r =
            RunVesk("--headless --autoplay --seed " + std::to_string(seed) +
                    " --minutes 0.5 --log-level warning --summary '" + file.string() + "' " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadJsonFile(file.string());
    }
    static nlohmann::json Deterministic(const nlohmann::json& s) {
        nlohmann::json d;
        for (const char* k :
             {"outcome", "game_seconds", "kills", "level", "skills", "passives", "coins", "state_hash"})
            d[k] = s.at(k);
        return d;
    }
    fs::path dir;
    int runs = 0;
};

TEST_F(RunSummaryTest, TheSameSeedRepeatsAcrossProcessesAndAnotherSeedDiffers) {
    const nlohmann::json a = Run(7), b = Run(7), c = Run(8);
    ASSERT_FALSE(a.is_discarded());
    ASSERT_FALSE(c.is_discarded());
    for (const char* k : {"seed", "chapter", "outcome", "game_seconds", "kills", "level", "skills",
                          "passives", "coins", "frame_ms_p50", "frame_ms_p99", "frame_ms_max",
                          "program_links_after_load", "allocations_per_frame", "state_hash"})
        EXPECT_TRUE(a.contains(k)) << k;
    EXPECT_EQ(Deterministic(a), Deterministic(b));
    EXPECT_NE(a.at("state_hash"), c.at("state_hash"));
    EXPECT_EQ(a.at("seed"), 7);
    EXPECT_EQ(a.at("chapter"), 1);
    EXPECT_EQ(a.at("outcome"), "time_limit");
    EXPECT_NEAR(a.at("game_seconds").get<double>(), 30.0, 0.1);
    // The run was played: the pilot fought, collected and took one of the starting skills first.
    EXPECT_GT(a.at("kills").get<int>(), 0);
    EXPECT_GE(a.at("level").get<int>(), 1);
    ASSERT_GE(a.at("skills").size(), 1u);
    const std::string first = a.at("skills")[0].at("name");
    EXPECT_TRUE(first == "Magic Wand" || first == "Knife Throw" || first == "Fireball") << first;
}

TEST_F(RunSummaryTest, ARenderedRunCompilesNoShaderAfterLoadAndPlaysAsHeadless) {
    // Without the driver's disk cache every program and state variant is built from scratch.
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const nlohmann::json rendered = Run(5, "--screenshot-every 30 --out '" + (dir / "shots").string() + "'");
    ::unsetenv("MESA_SHADER_CACHE_DISABLE");
    const nlohmann::json headless = Run(5);
    ASSERT_FALSE(rendered.is_discarded());
    EXPECT_EQ(rendered.at("program_links_after_load"), 0);
    EXPECT_GE(rendered.at("frame_ms_max").get<double>(), rendered.at("frame_ms_p99").get<double>());
    // Preparing the scene's draws changes nothing in play.
    EXPECT_EQ(Deterministic(rendered), Deterministic(headless));
}

TEST_F(RunSummaryTest, ChapterIsCountedFromOneAndScreenshotsNeedAFolder) {
    const nlohmann::json s = Run(3, "--chapter 1");
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s.at("chapter"), 1);
    EXPECT_EQ(RunVesk("--headless --screenshot-every 5").exitCode, 1);
    EXPECT_EQ(RunVesk("--headless --chapter 0").exitCode, 1);
}

// The run's last log line tells how it went, with the same figures as the summary and the coins
// the saved record holds after it.
TEST_F(RunSummaryTest, TheRunEndsWithALineTellingHowItWent) {
    const fs::path file = dir / "end.json";
    const ProcessResult r =
        RunVesk("--headless --autoplay --seed 5 --minutes 0.5 --summary '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json s = ReadJsonFile(file.string());
    ASSERT_FALSE(s.is_discarded()) << r.output;
    const std::string expected = "run ended: the time limit was reached after 0:30 of game time; " +
                                 std::to_string(s.at("kills").get<int>()) + " kills, level " +
                                 std::to_string(s.at("level").get<int>()) + ", " +
                                 std::to_string(s.at("coins").get<int>()) + " coins (" +
                                 std::to_string(s.at("record").at("coins").get<int>()) + " saved)";
    EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
}

}  // namespace
}  // namespace vesk::test
