#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "process.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

// Seeds 1-10 with up to 15 game minutes each: at least 7 reach the final boss, every run lasts at
// least 4 game minutes, and none ends on an error.
TEST(SoakTest, TenSeedsMostlyReachTheBossAndNoneEndsEarlyOrOnAnError) {
    const fs::path dir = fs::temp_directory_path() / ("vesk-soak-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int reached = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        const fs::path file = dir / ("seed" + std::to_string(seed) + ".json");
        const ProcessResult r =
            RunVesk("--headless --autoplay --seed " + std::to_string(seed) +
                    " --minutes 15 --log-level warning --summary '" + file.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << "seed " << seed << ": " << r.output;
        const nlohmann::json s = ReadJsonFile(file.string());
        ASSERT_FALSE(s.is_discarded()) << "seed " << seed << ": no summary";
        EXPECT_GE(s.at("game_seconds").get<double>(), 240.0)
            << "seed " << seed << " ended early: " << s.dump();
        EXPECT_EQ(r.output.find("error"), std::string::npos) << "seed " << seed << ": " << r.output;
        const double boss = s.at("boss_reached_seconds").get<double>();
        if (boss >= 0 && boss <= 15 * 60) ++reached;
    }
    EXPECT_GE(reached, 7);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace vesk::test
