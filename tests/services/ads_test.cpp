// The ad wrapper's interstitial timer and rewarded requests on the null and placeholder back-ends,
// and the simulated ad network's loading, fill and retries.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/services/ad_network_simulator.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_button.h"
#include "progression/data_manager.h"
#include "run/event_handler.h"
#include "services/ad_manager.h"
#include "services/ad_placeholder_screens.h"
#include "services/ad_wrapper.h"
#include "services/remote_manager.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

/// A scene with the event queue and an ad wrapper, on a saved record with `gameCount`.
class AdWrapperTest : public ::testing::Test {
protected:
    void Make(int gameCount, AdBackendChoice choice = AdBackendChoice::Null) {
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>());
        DataManager::ResetForTests();
        DataManager::Load();
        DataManager::GameData().gameCount = gameCount;
        AdWrapper::SetBackendChoice(choice);
        events = &engine->ActiveScene().CreateEntity("Events").AddComponent<EventHandler>();
        ads = &engine->ActiveScene().CreateEntity("Ads").AddComponent<AdWrapper>();
        ads->ShowInterstitialEvent.Add([this] { interstitials.push_back(Time::GameTime()); });
        ads->ShowRewardedEvent.Add([this](RewardImpressionType p) { rewarded.push_back(p); });
        ads->RewardedFinishedEvent.Add(
            [this](RewardImpressionType, RewardResult r) { results.push_back(r); });
        events->AddEvent(LevelReadyEvent(nullptr, nullptr, nullptr));
        Step(1);
    }
    void TearDown() override {
        AdWrapper::SetBackendChoice(AdBackendChoice::Scene);
        AdPlaceholderScreens::AutoAnswerSeconds = 0;
        DataManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine->Frame(1.0 / 30.0)) << engine->FailureMessage();
    }
    /// Plays until `seconds` of game time, then a skill is chosen (delivered this frame).
    void ChooseSkillAt(double seconds) {
        while (Time::GameTime() + 1e-6 < seconds) Step(1);
        events->AddEvent(SkillSelectedEvent(nullptr));
        Step(1);
    }
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    EventHandler* events = nullptr;
    AdWrapper* ads = nullptr;
    std::vector<double> interstitials;
    std::vector<RewardImpressionType> rewarded;
    std::vector<RewardResult> results;
};

TEST_F(AdWrapperTest, TheFirstRunWaitsThreeMinutesForAnInterstitialAndLaterRunsOne) {
    struct Case {
        int gameCount;
        std::vector<double> choices;
        int shown;
    } cases[] = {
        {1, {59, 61, 179}, 0},                // first run: 180 s of grace
        {1, {181}, 1},         {2, {59}, 0},  // later runs: 60 s
        {2, {70, 90}, 1},                     // shown at 70, not again 20 s later
        {2, {70, 90, 131}, 2},                // the timer restarted at 70
        {7, {61, 62, 63}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameCount);
        engine.reset();
        Time::Reset();
        engine = std::make_unique<Engine>();
        interstitials.clear();
        Make(c.gameCount);
        for (double t : c.choices) ChooseSkillAt(t);
        EXPECT_EQ(static_cast<int>(interstitials.size()), c.shown);
    }
}

TEST_F(AdWrapperTest, TheTimerStandsStillWhileTheGameIsFrozenAndARewardedAdRestartsIt) {
    Make(2);
    Time::SetTimeScale(0);
    Step(30 * 120);  // two minutes frozen
    Time::SetTimeScale(1);
    ChooseSkillAt(Time::GameTime());
    EXPECT_TRUE(interstitials.empty());
    // A revive ad watched 50 s in puts the first interstitial off until 110 s of play.
    while (Time::GameTime() < 50) Step(1);
    bool watched = false;
    ASSERT_TRUE(
        ads->ShowRewarded([&] { watched = true; }, nullptr, RewardImpressionType::rw_revive_impression));
    EXPECT_TRUE(watched);  // the null back-end grants at once
    EXPECT_EQ(rewarded, (std::vector<RewardImpressionType>{RewardImpressionType::rw_revive_impression}));
    ChooseSkillAt(100);
    EXPECT_TRUE(interstitials.empty());
    ChooseSkillAt(111);
    EXPECT_EQ(interstitials.size(), 1u);
}

TEST_F(AdWrapperTest, PlaceholderAdsReportFinishedAtOnceAndGrantOnlyWhatTheButtonSays) {
    Make(2, AdBackendChoice::Fake);
    AdPlaceholderScreens* screens = ads->Screens();
    ASSERT_NE(screens, nullptr);
    EXPECT_TRUE(screens->BannerShowing());
    int watched = 0, skipped = 0;
    ASSERT_TRUE(ads->ShowRewarded([&] { ++watched; }, [&] { ++skipped; },
                                  RewardImpressionType::rw_chest_all_claim_impression));
    EXPECT_EQ(results, (std::vector<RewardResult>{RewardResult::Finished}));  // before any button
    EXPECT_TRUE(screens->RewardedShowing());
    Step(2);
    EXPECT_EQ(Time::TimeScale(), 0.0f);  // the ad covers a frozen game
    screens->SkipButton()->OnClick.Invoke();
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_FALSE(screens->RewardedShowing());
    Step(2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    ASSERT_TRUE(ads->ShowRewarded([&] { ++watched; }, [&] { ++skipped; },
                                  RewardImpressionType::rw_revive_impression));
    screens->WatchedButton()->OnClick.Invoke();
    screens->WatchedButton()->OnClick.Invoke();  // a second press of a closed screen does nothing
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(skipped, 1);
}

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vesk-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    AdNetworkSettings Settings(double fill) {
        AdNetworkSettings s;
        s.appKey = "KEY-THAT-MUST-NOT-LEAK-0000";
        s.interstitialUnit = "00000000000000a1";
        s.rewardedUnit = "00000000000000c1";
        s.bannerUnit = "00000000000000b1";
        s.fillRate = fill;
        s.initSeconds = 0.5;
        s.loadSeconds = 2;
        s.retrySeconds = 5;
        s.maxRetrySeconds = 12;
        return s;
    }
    std::string Record() {
        std::ifstream in(dir / "network.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// Updates every frame (1/30 s) from `from` up to `to`, as the game drives it.
    template <class N>
    static void Run(N& network, double from, double to) {
        for (double t = from; t <= to + 1e-9; t += 1.0 / 30.0) network.Update(t);
    }
    fs::path dir;
};

TEST_F(AdNetworkTest, LoadsAfterTheirDelayAndAFailedLoadIsRetriedWithAGrowingWait) {
    AdNetworkSimulator full(Settings(1.0), JsonLinesFile(dir / "network.jsonl"));
    full.Init(0);
    full.Update(0.4);
    EXPECT_FALSE(full.IsInitialized());
    full.Update(0.5);
    ASSERT_TRUE(full.IsInitialized());
    full.Update(2.4);
    EXPECT_FALSE(full.IsReady(AdFormat::Rewarded));
    full.Update(2.5);
    EXPECT_TRUE(full.IsReady(AdFormat::Rewarded));
    EXPECT_TRUE(full.Show(AdFormat::Rewarded, "rw_revive_impression", 3));
    EXPECT_FALSE(full.IsReady(AdFormat::Rewarded));
    EXPECT_FALSE(full.Show(AdFormat::Rewarded, "again", 3));  // one ad at a time
    full.Closed(AdFormat::Rewarded, "Finished", 4);           // the next load starts
    full.Update(6);
    EXPECT_TRUE(full.IsReady(AdFormat::Rewarded));

    fs::remove_all(dir);
    AdNetworkSimulator empty(Settings(0.0), JsonLinesFile(dir / "network.jsonl"));
    empty.Init(0);
    empty.Update(0.5);  // loads start
    // Failures at 2.5, then retries 5, 10 and 12 (the ceiling) s after each, each load taking 2 s
    // (within a few frames: the network moves on at frame times).
    const double fails[] = {2.5, 9.5, 21.5, 35.5, 49.5};
    double t = 0.5;
    for (int i = 0; i < 5; ++i) {
        Run(empty, t, fails[i] - 0.3);
        EXPECT_EQ(empty.Failures(AdFormat::Interstitial), i) << i;
        Run(empty, fails[i] - 0.3 + 1.0 / 30.0, fails[i] + 0.3);
        EXPECT_EQ(empty.Failures(AdFormat::Interstitial), i + 1) << i;
        t = fails[i] + 0.3 + 1.0 / 30.0;
    }
    EXPECT_FALSE(empty.IsReady(AdFormat::Interstitial));
    const std::string record = Record();
    EXPECT_NE(record.find("\"event\":\"load_failed\""), std::string::npos);
    EXPECT_NE(record.find("\"event\":\"retry\""), std::string::npos);
    // Configuration stays out of the record.
    for (const char* secret : {"KEY-THAT-MUST-NOT-LEAK", "00000000000000a1", "00000000000000c1"})
        EXPECT_EQ(record.find(secret), std::string::npos) << secret;
}

TEST_F(AdNetworkTest, TheNetworkBackEndGrantsThroughThePlaceholderAndRefusesWhenNothingIsLoaded) {
    AdNetworkSimulator network(Settings(1.0), JsonLinesFile(dir / "network.jsonl"));
    AdManager manager(network, 0);
    int watched = 0, skipped = 0;
    RewardedResultEvent results;
    std::vector<RewardResult> heard;
    results.Add([&](RewardImpressionType, RewardResult r) { heard.push_back(r); });
    EXPECT_FALSE(manager.ShowRewarded([&] { ++watched; }, [&] { ++skipped; },
                                      RewardImpressionType::rw_revive_impression, &results));
    EXPECT_FALSE(manager.ShowInterstitial());
    Run(manager, 0, 3);
    ASSERT_TRUE(manager.RewardedIsReady());
    // Without screens the ad counts as seen to the end.
    ASSERT_TRUE(manager.ShowRewarded([&] { ++watched; }, [&] { ++skipped; },
                                     RewardImpressionType::rw_revive_impression, &results));
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(heard, (std::vector<RewardResult>{RewardResult::Finished}));
    EXPECT_TRUE(manager.ShowInterstitial());
}

}  // namespace
}  // namespace vesk::test
