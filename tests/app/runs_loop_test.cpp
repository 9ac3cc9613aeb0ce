// Runs one after another in one process and one data folder, and a start on data files that are
// broken, cut short or hold values of the wrong kind.
#include <unistd.h>

#include <ctime>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "process.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RunsLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vesk-runs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

TEST_F(RunsLoopTest, ThreeRunsCountGamesCarryCoinsAndStartStrongerAfterAnUpgrade) {
    const fs::path data = dir / "data", summary = dir / "summary.json";
    const ProcessResult r = RunVesk(
        "--headless --autoplay --runs 3 --minutes 1.5 --ads fake --log-level warning "
        "--data-dir '" +
        data.string() + "' --summary '" + summary.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json s = ReadJsonFile(summary.string());
    ASSERT_FALSE(s.is_discarded()) << r.output;
    const nlohmann::json& runs = s.at("runs");
    ASSERT_EQ(runs.size(), 3u);
    int earned = 0;
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& run = runs[static_cast<std::size_t>(i)];
        SCOPED_TRACE(run.dump());
        EXPECT_EQ(run.at("game_count"), i + 1);
        for (const char* k : {"outcome", "game_seconds", "kills", "level", "skills", "coins", "state_hash"})
            EXPECT_TRUE(run.contains(k)) << k;
        earned += run.at("coins").get<int>();
        // The coins of the run are in the record when it ends, on top of what it started with.
        const int startMoney = run.at("saved_coins").get<int>() - run.at("coins").get<int>();
        if (i == 0) {
            EXPECT_EQ(startMoney, 0);
        } else {
            const nlohmann::json& before = runs[static_cast<std::size_t>(i - 1)];
            EXPECT_LE(startMoney, before.at("saved_coins").get<int>());  // minus what the menu spent
            // The menu took an upgrade between the runs: this run starts stronger.
            EXPECT_GT(run.at("start_max_hp_multiplier").get<double>() +
                          run.at("start_damage_multiplier").get<double>(),
                      before.at("start_max_hp_multiplier").get<double>() +
                          before.at("start_damage_multiplier").get<double>() + 0.05);
        }
    }
    EXPECT_GT(earned, 0);  // coins dropped, so the carrying above was tested
    const nlohmann::json& record = s.at("record");
    EXPECT_EQ(record.at("game_count"), 3);
    EXPECT_EQ(record.at("coins"), runs[2].at("saved_coins"));
    EXPECT_GE(record.at("health_upgrade").get<int>() + record.at("damage_upgrade").get<int>() +
                  record.at("offline_earnings_upgrade").get<int>(),
              3);
    EXPECT_LE(record.at("coins").get<int>(), earned);

    // Each run's events are in the analytics files: three level starts, one a run.
    int starts = 0, upgrades = 0;
    for (const nlohmann::json& j : Lines(data / "analytics" / "publisher.jsonl")) {
        ASSERT_FALSE(j.is_discarded());
        if (j.at("event") == "level_started") ++starts;
        if (j.value("name", "") == "PassiveSkillUpgrade") ++upgrades;
    }
    EXPECT_EQ(starts, 3);
    EXPECT_GE(upgrades, 3);
    int adShows = 0;
    for (const nlohmann::json& j : Lines(data / "analytics" / "analytics.jsonl"))
        if (j.value("action", "") == "show" && j.value("ad_type", "") == "rewarded_video") ++adShows;
    // The menu's ad upgrade before each run, and the in-run rewarded offers the pilot accepts.
    EXPECT_GE(adShows, 3);
}

// Full-length runs, some ended by a boss killed in their last seconds, whose end screens are still
// playing when the time limit passes: each run is recorded once, with its own figures, and the
// games are counted one by one (a restart must not be taken for another run that timed out).
TEST_F(RunsLoopTest, EveryRunIsRecordedOnceWhenItsEndMeetsTheTimeLimit) {
    const fs::path data = dir / "data", summary = dir / "summary.json";
    const ProcessResult r = RunVesk(
        "--headless --autoplay --seed 2 --runs 6 --minutes 10 --ads fake --log-level warning "
        "--data-dir '" +
        data.string() + "' --summary '" + summary.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json s = ReadJsonFile(summary.string());
    ASSERT_FALSE(s.is_discarded()) << r.output;
    const nlohmann::json& runs = s.at("runs");
    ASSERT_EQ(runs.size(), 6u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const nlohmann::json& run = runs[i];
        SCOPED_TRACE(run.dump());
        EXPECT_EQ(run.at("game_count").get<int>(), static_cast<int>(i) + 1);
        EXPECT_GT(run.at("kills").get<int>(), 0);
        EXPECT_LE(run.at("game_seconds").get<double>(), 10 * 60 + 1.0);
        EXPECT_GT(run.at("pool_allocations").get<int>(), 0);
        EXPECT_GT(run.at("heap_mib_warm").get<double>(), 0.0);
    }
}

// A start after hours away opens the offline earnings pop-up over the menu; it takes every touch,
// so the pilot must claim it or the run never starts (game time stands still behind it).
TEST_F(RunsLoopTest, AStartAfterHoursAwayClaimsTheOfflineEarningsAndPlays) {
    const fs::path data = dir / "data", summary = dir / "summary.json";
    fs::create_directories(data);
    const std::time_t away = std::time(nullptr) - 3 * 3600;
    std::tm utc{};
    gmtime_r(&away, &utc);
    char when[40];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    {
        std::ofstream out(data / "prefs.json", std::ios::binary);
        out << R"({"Save": "{\"gameCount\":1,\"chapter\":1,\"money\":0,\"offlineEarningsUpgrade\":5,)"
            << R"(\"lastOpenDateTime\":\")" << when << R"(\"}"})";
    }
    const ProcessResult r = RunVeskIn("-u DISPLAY SDL_VIDEODRIVER=offscreen timeout 120",
                                      "--headless --autoplay --minutes 0.5 --log-level warning --data-dir '" +
                                          data.string() + "' --summary '" + summary.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json s = ReadJsonFile(summary.string());
    ASSERT_FALSE(s.is_discarded()) << r.output;
    EXPECT_GT(s.at("kills").get<int>(), 0);
    EXPECT_GT(s.at("game_seconds").get<double>(), 29.0);
    // The claim is in the record: more coins saved than the run picked up.
    EXPECT_GT(s.at("saved_coins").get<int>(), s.at("coins").get<int>());
}

TEST_F(RunsLoopTest, TheSimulatedNetworkRecordsTheAdsOfEachRun) {
    const fs::path data = dir / "data";
    const ProcessResult r = RunVesk(
        "--headless --autoplay --runs 2 --minutes 0.2 --ads sim --log-level warning "
        "--data-dir '" +
        data.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<nlohmann::json> record = Lines(data / "ads" / "network.jsonl");
    ASSERT_FALSE(record.empty());
    int inits = 0, shows = 0;
    for (const nlohmann::json& j : record) {
        ASSERT_FALSE(j.is_discarded());
        if (j.at("event") == "init") ++inits;
        if (j.at("event") == "show" && j.at("format") == "rewarded") ++shows;
    }
    EXPECT_EQ(inits, 1);  // the network lives for the process
    EXPECT_EQ(shows, 1);  // the first menu comes before the network has an ad; the second takes one
    // The key and unit ids are configuration, not record.
    const std::string text = ReadText(data / "ads" / "network.jsonl");
    const nlohmann::json services =
        nlohmann::json::parse(ReadText(fs::path(VESK_BIN_PATH).parent_path() / "assets" / "services.json"));
    EXPECT_EQ(text.find(services.at("ads").at("app_key").get<std::string>()), std::string::npos);
    EXPECT_EQ(text.find(services.at("ads").at("rewarded_unit").get<std::string>()), std::string::npos);
    EXPECT_EQ(ReadText(data / "logs" / "vesk.log").find(services.at("ads").at("app_key").get<std::string>()),
              std::string::npos);
}

TEST_F(RunsLoopTest, BrokenDataFilesStartTheGameAndKeepTheirText) {
    struct Case {
        const char* name;
        const char* file;
        std::string text;
    } cases[] = {
        {"store cut short", "prefs.json", R"({"Save": "{\"gameCount\":2,\"mon)"},
        {"store not an object", "prefs.json", R"(["Save"])"},
        {"record not JSON", "prefs.json", R"({"Save": "{\"gameCount\":2,\"money\":"})"},
        {"record wrongly typed", "prefs.json", R"({"Save": "{\"gameCount\":\"2\",\"money\":10}"})"},
        {"record a number", "prefs.json", R"({"Save": 42})"},
        {"record with a bad time", "prefs.json",
         R"({"Save": "{\"gameCount\":2,\"money\":10,\"lastOpenDateTime\":\"soon\"}"})"},
        {"remote settings cut short", "remote_settings.json", R"({"interstitial_time": 3)"},
        {"remote settings wrongly typed", "remote_settings.json",
         R"({"hp_scale": "150", "revive_count": 1.5})"},
        {"services cut short", "services.json", R"({"ads": {"fill_rate": 0.)"},
        {"services wrongly typed", "services.json",
         R"({"ads": {"fill_rate": "all"}, "attribution_tokens": 5})"},
        {"services binary", "services.json", std::string("\x00\xff\x10{", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / "d";
        fs::remove_all(data);
        fs::create_directories(data);
        {
            std::ofstream out(data / c.file, std::ios::binary);
            out << c.text;
        }
        const ProcessResult r =
            RunVesk("--headless --frames 40 --log-level warning --data-dir '" + data.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("warning"), std::string::npos) << r.output;  // said, not silent
        // The broken text is somewhere in the folder still: the file itself, a file set aside, or the
        // store's key for an unreadable record.
        bool kept = false;
        std::string cText = c.text;
        for (const auto& e : fs::recursive_directory_iterator(data)) {
            if (!e.is_regular_file()) continue;
            const std::string t = ReadText(e.path());
            if (t.find(cText) != std::string::npos) kept = true;
        }
        if (!kept && std::string(c.file) == "prefs.json") {
            const nlohmann::json store = nlohmann::json::parse(ReadText(data / "prefs.json"), nullptr, false);
            ASSERT_FALSE(store.is_discarded());
            const nlohmann::json original = nlohmann::json::parse(c.text, nullptr, false);
            if (store.contains("Save.corrupt") && original.is_object())
                kept = store.at("Save.corrupt") == (original.at("Save").is_string()
                                                        ? original.at("Save")
                                                        : nlohmann::json(original.at("Save").dump()));
            // A time that is not a date is replaced; the log keeps what it was.
            if (std::string(c.name) == "record with a bad time")
                kept = r.output.find("\"soon\"") != std::string::npos;
        }
        EXPECT_TRUE(kept);
        // The game went on with a usable record: this start was counted and saved.
        const nlohmann::json store = nlohmann::json::parse(ReadText(data / "prefs.json"), nullptr, false);
        ASSERT_FALSE(store.is_discarded()) << ReadText(data / "prefs.json");
        const nlohmann::json record =
            nlohmann::json::parse(store.at("Save").get<std::string>(), nullptr, false);
        EXPECT_GE(record.at("gameCount").get<int>(), 1);
    }
}

}  // namespace
}  // namespace vesk::test
