/*
 * Checks the text the diagnostics produce: frame rates, logged game events, pool statistics and
 * the timing harness's log. Loggers and experiments are subclassed so that their output lands in a
 * vector instead of the log. Measured times differ from run to run, so the harness tests compare
 * exact text only where no time enters it, and test the statistics separately on fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/data_logger.h"
#include "diagnostics/debug_ui.h"
#include "diagnostics/fps_display.h"
#include "diagnostics/perf_experiment.h"
#include "run/entity_factory.h"

namespace vesk::test {
namespace {

TEST(FPSDisplayTest, ConvergesOnTheSteadyRate) {
    FPSDisplay d;
    EXPECT_EQ(d.Text(), "");
    for (int i = 0; i < 200; ++i) d.Advance(0.02f);
    EXPECT_EQ(d.Text(), "(50 fps)");
    FPSGuiDisplay g;
    g.Advance(1.0f / 30);
    // The smoothed time starts at 0 and moves a tenth of the way per frame: 0.1 / 30 s is 1/300 s,
    // shown as 300 fps.
    EXPECT_EQ(g.Text(), "(300 fps)") << "one frame in: a tenth of the frame time";
    for (int i = 0; i < 300; ++i) g.Advance(1.0f / 30);
    EXPECT_EQ(g.Text(), "(30 fps)");
}

// Replaces the sink that each event method ends in, so the formatting under test stays that of the
// base class.
class CapturingLogger : public DataLogger {
public:
    std::vector<std::string> Lines;

protected:
    void LogLine(const std::string& line) override { Lines.push_back(line); }
};

TEST(DataLoggerTest, OneLinePerCallInTheSinkFormat) {
    CapturingLogger l;
    // The second members, 4 and 3, are what the lines print; the time shows up only in the
    // WaveComplete line.
    LevelData level{3.5f, 4};
    WaveData wave{12.5f, 3};
    l.LevelStart(2);
    l.LevelFail(2, level, wave);
    l.LevelSuccess(2);
    l.LevelUpInGame(2, level);
    l.LevelStartInGame(2, level, "Fireball");
    l.WaveComplete(2, level, {0.1f, 7});
    l.TransactionMoney(2, -40, 160, TransactionMoneyType::Upgrade);
    l.ShowInterstitial(2);
    l.ShowRewardedEvent(2, RewardImpressionType::rw_revive_impression);
    l.FinishRewardedEvent(2, RewardImpressionType::rw_chest_all_claim_impression, RewardResult::Skipped);
    l.PassiveSkillUpgrade(2, "Health", 5);
    l.FinalBossReached(2);
    l.SkillChestCollected(2, level);
    // Values outside the enums are printed as their numbers, here 9 and 5.
    l.FinishRewardedEvent(2, static_cast<RewardImpressionType>(9), static_cast<RewardResult>(5));
    EXPECT_EQ(
        l.Lines,
        (std::vector<std::string>{
            "LevelStart 2", "LevelFail : 2 4 3", "LevelSuccess 2", "LevelUpInGame 4",
            "LevelStartInGame 4 Fireball", "WaveComplete 7Time : 0.1", "TransactionMoney -40Total : 160",
            "ShowInterstitial", "ShowRewardedEvent :rw_revive_impression",
            "FinishRewardedEvent :rw_chest_all_claim_impression Skipped", "PassiveSkillUpgrade Health 5",
            "FinalBossReached 2", "SkillChestCollected 4", "FinishRewardedEvent :9 5"}));
}

TEST(DebugUITest, PoolStatisticsText) {
    EntityFactoryStatistics s;
    s.Watched = 2;
    s.Free = 30;
    s.PoolCount = 4;
    s.RequestCount = 25;
    s.AllocCount = 10;
    std::string text;
    DebugUI::Format(s, text);
    EXPECT_EQ(text,
              "InUse:0\nWatched:2\nFree:30\nPool:4\nRequestCount:25\nAllocCount:10\nAllocPerFrame:0.00\n"
              "ReqPerFrame:0.00");
    // Rates are totals over frames: 10 / 7 = 1.43 and 25 / 7 = 3.57. With the frame count still 0,
    // the text above shows 0.00 instead of a division by zero. Reusing the string also checks that
    // Format replaces its content, since find would otherwise hit the old line first.
    s.FrameCount = 7;
    DebugUI::Format(s, text);
    EXPECT_EQ(text.substr(text.find("AllocPerFrame")), "AllocPerFrame:1.43\nReqPerFrame:3.57");
}

// Counts the harness's calls and keeps its log lines; the work itself is empty.
class CountingExperiment : public PerfExperiment {
public:
    CountingExperiment() : PerfExperiment("Counting") {}
    int Iterations = 0, SetUps = 0, TearDowns = 0;
    std::vector<std::string> Lines;
    void SetUp() override { ++SetUps; }
    void TearDown() override { ++TearDowns; }
    void LogLine(std::string_view m) override { Lines.emplace_back(m); }

protected:
    void RunIteration() override { ++Iterations; }
};

TEST(PerfExperimentTest, RunsWarmUpsAndPassesAndLogsTheirSummary) {
    CountingExperiment e;
    // The arguments are warm-ups, iterations per pass and passes, so 2 + 3 * 4 = 14 iterations run
    // between one set-up and one tear-down.
    e.Run(2, 3, 4);
    EXPECT_EQ(e.Iterations, 2 + 3 * 4);
    EXPECT_EQ(e.SetUps, 1);
    EXPECT_EQ(e.TearDowns, 1);
    ASSERT_EQ(e.Lines.size(), 5u);
    EXPECT_EQ(e.Lines[0], "Start of Counting");
    EXPECT_EQ(e.Lines[1].rfind("Avg Warmup time: <color=yellow>", 0), 0u);
    EXPECT_EQ(e.Lines[2].rfind("Avg time for <b>4</b> passes of each 3 iterations: <b><color=", 0), 0u);
    // Four pass times in one line are separated by three commas.
    EXPECT_EQ(std::count(e.Lines[2].begin(), e.Lines[2].end(), ','), 3);
    EXPECT_EQ(e.Lines[4], "End of Counting");

    CountingExperiment none;
    // With nothing to time, the list of passes is empty and the summary falls back to zeros rather
    // than NaN.
    none.Run(0, 0, 3);
    ASSERT_EQ(none.Lines.size(), 4u) << "no warm-up line without warm-ups";
    EXPECT_EQ(none.Lines[1], "Avg time for <b>3</b> passes of each 0 iterations: <b></b> ms");
    EXPECT_EQ(none.Lines[2],
              "Avg: <color=lime><b>0.00</b></color> ms, Std: <color=cyan><b>0.00</b></color> ms, "
              "Median: <color=red><b>0.00</b></color> ms");
}

TEST(PerfExperimentTest, SummaryAndColourBands) {
    const PerfExperiment::Summary s = PerfExperiment::Summarise({4, 1, 3, 2});
    EXPECT_DOUBLE_EQ(s.Mean, 2.5);
    // Population deviation: the squares 2.25, 2.25, 0.25 and 0.25 divided by 4, not by 3.
    EXPECT_DOUBLE_EQ(s.Deviation, std::sqrt(1.25));
    EXPECT_DOUBLE_EQ(s.Median, 3) << "position n / 2 of the sorted times";
    const PerfExperiment::Summary band{10, 1, 10};
    struct Case {
        double t;
        const char* color;
    };
    // Bands are counted in deviations from the mean of 10: gray up to one on either side; above,
    // orange and then red beyond two; below, green, lime beyond two and white beyond three.
    for (const Case& c : {Case{10, "gray"}, Case{11, "gray"}, Case{9, "gray"}, Case{11.5, "orange"},
                          Case{12.5, "red"}, Case{8.5, "green"}, Case{7.5, "lime"}, Case{6.5, "white"}})
        EXPECT_STREQ(PerfExperiment::PassColor(c.t, band), c.color) << c.t;
    // A deviation of 0 must not upset the bands: a time equal to the mean stays gray.
    EXPECT_STREQ(PerfExperiment::PassColor(5, {5, 0, 5}), "gray");
}

}  // namespace
}  // namespace vesk::test
