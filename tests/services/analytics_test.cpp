// Analytics: game events, money changes summed per frame, ad notifications and passive upgrades
// reach the logger as the reports they stand for; the JSON-lines files hold one event a line; the
// daily notifications rotate through their messages.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/alloc_counter.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/storage/preference_store.h"
#include "progression/data_manager.h"
#include "progression/upgrade_manager.h"
#include "run/event_handler.h"
#include "services/ad_wrapper.h"
#include "services/analytics_manager.h"
#include "services/analytics_wrapper.h"
#include "services/notification_system.h"
#include "services/services_config.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

// Checks the analytics chain in two halves, then the notification schedule. In the first half a
// logger turns its callbacks into short text lines, and a fixture sends game events, money changes
// and ads through a real engine, so comparing the whole list tests order as well as content. The
// second half calls the file-writing manager directly and reads its JSON lines back from a
// temporary folder. Loggers, stores, back-end choice and schedule are set through static
// functions, so the tests that change them put them back before they end.
class RecordingLogger : public IDataLogger {
public:
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    void LevelStart(int g) override { Add("LevelStart " + std::to_string(g)); }
    void LevelFail(int g, const LevelData& l, const WaveData& w) override {
        Add("LevelFail " + std::to_string(g) + " " + std::to_string(l.level) + " " +
            std::to_string(w.waveCount));
    }
    void LevelSuccess(int g) override { Add("LevelSuccess " + std::to_string(g)); }
    void LevelUpInGame(int g, const LevelData& l) override {
        Add("LevelUpInGame " + std::to_string(g) + " " + std::to_string(l.level));
    }
    void LevelStartInGame(int g, const LevelData& l, std::string_view skill) override {
        Add("LevelStartInGame " + std::to_string(g) + " " + std::to_string(l.level) + " " +
            std::string(skill));
    }
    // One decimal hides the rounding error of many added frame times: 360 frames of 1/30 s must
    // read "12.0".
    void WaveComplete(int, const LevelData&, const WaveData& w) override {
        char t[32];
        std::snprintf(t, sizeof t, "%.1f", static_cast<double>(w.waveTime));
        Add("WaveComplete " + std::to_string(w.waveCount) + " " + t);
    }
    void TransactionMoney(int, int money, int total, TransactionMoneyType source) override {
        Add("TransactionMoney " + std::to_string(money) + " " + std::to_string(total) + " " +
            ToString(source));
    }
    void ShowInterstitial(int) override { Add("ShowInterstitial"); }
    void ShowRewardedEvent(int, RewardImpressionType p) override { Add("ShowRewarded " + ToString(p)); }
    void FinishRewardedEvent(int, RewardImpressionType p, RewardResult r) override {
        Add("FinishRewarded " + ToString(p) + " " + ToString(r));
    }
    void PassiveSkillUpgrade(int, std::string_view name, int level) override {
        Add("PassiveSkillUpgrade " + std::string(name) + " " + std::to_string(level));
    }
    void FinalBossReached(int) override { Add("FinalBossReached"); }
    void SkillChestCollected(int, const LevelData&) override { Add("SkillChestCollected"); }
};

// Runs the analytics wrapper beside a real event queue and ad wrapper. Tests queue an event, step
// a frame so that it is delivered, then compare the logger's lines.
class AnalyticsWrapperTest : public ::testing::Test {
protected:
    // The fresh store and the reset come before Load, so no money or chapter carries over from
    // another test: the first 5 earned must give a total of 5. The default logger is set before
    // the wrapper is created, and the closing frame lets the new components start before a test
    // queues anything.
    void SetUp() override {
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>());
        DataManager::ResetForTests();
        DataManager::Load();
        AnalyticsWrapper::SetDefaultLogger(&logger);
        AdWrapper::SetBackendChoice(AdBackendChoice::Null);
        Scene& s = engine.ActiveScene();
        events = &s.CreateEntity("Events").AddComponent<EventHandler>();
        // Created ahead of the analytics entity because the order of their listeners shows in the
        // reports: swapping these two lines would change what AdsAreReportedAsTheWrapperShowsThem
        // expects.
        ads = &s.CreateEntity("Ads").AddComponent<AdWrapper>();
        analytics = &s.CreateEntity("Analytics").AddComponent<AnalyticsWrapper>();
        Step(1);
    }
    // The wrapper goes first, with a frame to carry the destruction out, while the logger it
    // reports to is still alive. Members are destroyed in reverse order, so the logger dies before
    // the engine, and a wrapper left in the scene would outlive it. The static default is then
    // cleared because it points into this fixture.
    void TearDown() override {
        engine.ActiveScene().Destroy(analytics->GetEntity());
        Step(1);
        AnalyticsWrapper::SetDefaultLogger(nullptr);
        AdWrapper::SetBackendChoice(AdBackendChoice::Scene);
        DataManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
    }
    // A failed ASSERT here returns from Step only; the calling test goes on with its next line.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }
    Engine engine;
    RecordingLogger logger;
    EventHandler* events = nullptr;
    AdWrapper* ads = nullptr;
    AnalyticsWrapper* analytics = nullptr;
};

// The null skill gives an empty name, hence the trailing space in "LevelStartInGame 1 1 ". The
// level-up reports level 1, the one just completed, while the death after it reports level 2 in
// wave 2, so the counters must have moved on between the two lines.
TEST_F(AnalyticsWrapperTest, ARunReportsItsStartWavesLevelsAndEnd) {
    events->AddEvent(LevelReadyEvent(nullptr, nullptr, nullptr));
    events->AddEvent(SkillSelectedEvent(nullptr));
    events->AddEvent(WaveStartEvent(nullptr));  // the first wave completes nothing
    Step(1);
    // 30 × 12 = 360 frames of 1/30 s, which the second wave start must report as the 12.0 s length
    // of wave 1.
    Step(30 * 12);  // 12 s of wave 1
    events->AddEvent(WaveStartEvent(nullptr));
    events->AddEvent(LevelUpEvent(nullptr, 1));
    Step(1);
    events->AddEvent(PlayerDeathEvent(nullptr));
    Step(1);
    EXPECT_EQ(logger.lines,
              (std::vector<std::string>{"LevelStart 1", "LevelStartInGame 1 1 ", "WaveComplete 1 12.0",
                                        "LevelUpInGame 1 1", "LevelFail 1 2 2"}));
}

TEST_F(AnalyticsWrapperTest, MoneyIsSummedPerFrameAndASpendingLeavesItsSumPending) {
    DataManager::EarnMoney(2, TransactionMoneyType::Collect);
    DataManager::EarnMoney(3, TransactionMoneyType::Collect);
    Step(1);
    // Two earnings in one frame become one line, 2 + 3 = 5. The summed line names LevelEnd as its
    // source although both were Collect.
    EXPECT_EQ(logger.lines, (std::vector<std::string>{"TransactionMoney 5 5 LevelEnd"}));
    logger.lines.clear();

    // Writing the field directly bypasses the money notifications, so these 100 coins change the
    // total without adding a report or touching the pending sum.
    DataManager::GameData().money = 100;
    UpgradeManager upgrades;
    ASSERT_TRUE(upgrades.TryUpgradePassive(PassiveUpgradeType::Health));  // -50
    Step(1);
    EXPECT_EQ(logger.lines, (std::vector<std::string>{"PassiveSkillUpgrade Health 1"}));
    // A negative sum is kept back, not dropped: the next earnings are set against it before
    // anything is sent.
    EXPECT_EQ(analytics->PendingMoney(), -50);
    DataManager::EarnMoney(60, TransactionMoneyType::Collect);  // the sum turns positive: 10 is sent
    // Both lines show the same total, 100 - 50 + 60 + 7 = 117, because the sum goes out after both
    // earnings are booked. The 7 comes first and is not part of the sum, which is -50 + 60 = 10.
    DataManager::EarnMoney(7, TransactionMoneyType::LevelEnd);  // a chapter reward is sent at once
    Step(1);
    EXPECT_EQ(logger.lines,
              (std::vector<std::string>{"PassiveSkillUpgrade Health 1", "TransactionMoney 7 117 LevelEnd",
                                        "TransactionMoney 10 117 LevelEnd"}));
}

TEST_F(AnalyticsWrapperTest, AdsAreReportedAsTheWrapperShowsThem) {
    // 61 s of frames with no LevelReadyEvent queued, enough for the skill choice that follows to
    // bring up an interstitial.
    Step(30 * 61);
    events->AddEvent(SkillSelectedEvent(nullptr));
    Step(1);
    // No frame is stepped after this call, so the rewarded line must be reported during the call
    // itself. The null back-end adds no FinishRewarded line.
    ads->ShowRewarded([] {}, [] {}, RewardImpressionType::rw_revive_impression);
    // The ad wrapper registered first, so it hears the choice (and shows its ad) first.
    EXPECT_EQ(logger.lines, (std::vector<std::string>{"ShowInterstitial", "LevelStartInGame 1 1 ",
                                                      "ShowRewarded rw_revive_impression"}));
}

TEST(AnalyticsFilesTest, EachServiceWritesOneJsonEventALineAndTheTokenStaysOut) {
    const fs::path dir = fs::temp_directory_path() / "vesk-analytics-files";
    fs::remove_all(dir);
    {
        // The tokens go by chapter, so two of them cover chapters 1 and 2. The manager lives in
        // its own block and is destroyed before the files are read.
        AnalyticsManager m(dir, "simulated", {"tok1aa", "tok2bb"});
        m.LevelStart(1);
        m.LevelSuccess(1);
        m.LevelSuccess(3);  // no token for chapter 3
        m.FinishRewardedEvent(1, RewardImpressionType::rw_revive_impression, RewardResult::Skipped);
        m.FinishRewardedEvent(1, RewardImpressionType::rw_revive_impression, RewardResult::Finished);
        m.TransactionMoney(1, -50, 10, TransactionMoneyType::Upgrade);
    }
    // Parsing with exceptions off yields a discarded value for a broken line, so the failure
    // message can show that line. The checks are EXPECT because ASSERT needs a function that
    // returns void, and this lambda returns the parsed lines.
    auto lines = [&](const char* name) {
        std::ifstream in(dir / name);
        std::vector<nlohmann::json> out;
        std::string line;
        while (std::getline(in, line)) {
            out.push_back(nlohmann::json::parse(line, nullptr, false));
            EXPECT_FALSE(out.back().is_discarded()) << line;
            EXPECT_TRUE(out.back().contains("time")) << line;
        }
        return out;
    };
    const auto analytics = lines("analytics.jsonl"), publisher = lines("publisher.jsonl"),
               attribution = lines("attribution.jsonl");
    // Two successes were logged but only chapter 1 has a token, so exactly one line is expected;
    // the ASSERT also protects the index below.
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0].at("chapter"), 1);
    EXPECT_EQ(attribution[0].dump().find("tok1aa"), std::string::npos);
    int rewards = 0, sinks = 0;
    for (const auto& j : analytics) {
        // value() falls back to an empty string where a line lacks the key, so events of other
        // kinds pass through without being counted.
        if (j.value("action", "") == "reward_received") ++rewards;
        if (j.value("flow", "") == "sink") ++sinks;
    }
    EXPECT_EQ(rewards, 1);  // the skipped one sends nothing
    EXPECT_EQ(sinks, 1);
    // The money lines carry every field, on both sinks.
    const nlohmann::json resource = analytics.back(), transaction = publisher.back();
    EXPECT_EQ(resource.at("event"), "resource");
    EXPECT_EQ(resource.at("flow"), "sink");
    EXPECT_EQ(resource.at("currency"), "Money");
    EXPECT_EQ(resource.at("amount"), -50);
    EXPECT_EQ(resource.at("item_id"), "Upgrade");
    EXPECT_EQ(transaction.at("event"), "transaction");
    EXPECT_EQ(transaction.at("level"), 1);
    EXPECT_EQ(transaction.at("amount"), -50);
    EXPECT_EQ(transaction.at("total"), 10);
    EXPECT_EQ(transaction.at("source"), "Upgrade");
    // Index 1, because the manager writes an "initialize" line ahead of the first event.
    EXPECT_EQ(publisher[1].at("event"), "level_started");
    fs::remove_all(dir);
}

// The lines are written by hand for speed; each must read exactly as the JSON library would
// write the same object (key order, escapes, float digits), with a skill name that needs escaping.
TEST(AnalyticsFilesTest, EveryEventLineReadsAsTheJsonLibraryWouldWriteIt) {
    using J = nlohmann::ordered_json;
    const fs::path dir = fs::temp_directory_path() / "vesk-analytics-format";
    fs::remove_all(dir);
    const std::string odd = "Wand \"X\"\\ \n\t\x01 金币";
    // This float has no exact short decimal. The library stores it as a double, so the expected
    // digits are those of the widened value, beginning 12.3456783, and a writer that printed float
    // precision would fail.
    const float waveTime = 12.345678f;
    LevelData level;
    level.level = 7;
    WaveData wave;
    wave.waveCount = 3;
    wave.waveTime = waveTime;
    {
        AnalyticsManager m(dir, "net", {"tok1aa"});
        m.LevelStart(2);
        m.LevelFail(2, level, wave);
        m.LevelSuccess(1);
        m.LevelUpInGame(2, level);
        m.LevelStartInGame(2, level, odd);
        m.WaveComplete(2, level, wave);
        m.TransactionMoney(2, 15, 40, TransactionMoneyType::Collect);
        m.ShowInterstitial(2);
        m.ShowRewardedEvent(2, RewardImpressionType::rw_chest_all_claim_impression);
        // A placement that is written as its number: the expected id is
        // "FinishRewardedEvent:42:Finished".
        m.FinishRewardedEvent(2, static_cast<RewardImpressionType>(42), RewardResult::Finished);
        m.PassiveSkillUpgrade(2, odd, 4);
        m.FinalBossReached(2);
        m.SkillChestCollected(2, level);
    }
    auto ev = [](const char* kind) {
        J j;
        j["event"] = kind;
        return j;
    };
    auto design = [&](const std::string& id) {
        J j = ev("design");
        j["id"] = id;
        return j;
    };
    // The value is a double even when a whole number is passed, so the 1 given for the ad events
    // must appear in the file as 1.0.
    auto designValue = [&](const std::string& id, double value) {
        J j = design(id);
        j["value"] = value;
        return j;
    };
    // A null lvl leaves progression02 out altogether. That is the LevelSuccess case, which is
    // called without level data; an empty string would be a different line.
    auto progression = [&](const char* status, const char* chapter, const char* lvl) {
        J j = ev("progression");
        j["status"] = status;
        j["progression01"] = chapter;
        if (lvl) j["progression02"] = lvl;
        return j;
    };
    auto named = [&](const std::string& name, int g) {
        J j = ev("named");
        j["name"] = name;
        j["level"] = g;
        return j;
    };
    auto ad = [&](const char* action, const char* type) {
        J j = ev("ad");
        j["action"] = action;
        j["ad_type"] = type;
        j["network"] = "net";
        j["placement"] = "";
        return j;
    };
    auto withInt = [](J j, const char* key, int v) {
        j[key] = v;
        return j;
    };
    J resource = ev("resource");
    resource["flow"] = "source";
    resource["currency"] = "Money";
    resource["amount"] = 15;
    resource["item_type"] = "Money";
    resource["item_id"] = "Collect";
    J transaction = ev("transaction");
    transaction["type"] = "Money";
    transaction["level"] = 2;
    transaction["amount"] = 15;
    transaction["total"] = 40;
    transaction["source"] = "Collect";
    J waveNamed = named("wave_complete", 2);
    // The library turns a list of pairs that each start with a string into an object, here with
    // Time before Wave.
    waveNamed["parameters"] = {{"Time", waveTime}, {"Wave", 3}};
    J passiveNamed = named("PassiveSkillUpgrade", 2);
    passiveNamed["parameters"] = {{"Skill", odd}, {"skill_level", 4}};
    // In call order, but not one line per call: LevelStart adds nothing here, while the skill
    // choice and the three ad calls give two lines each. With "initialize" that makes 17 lines
    // from 13 calls.
    const std::vector<J> analytics = {
        ev("initialize"),
        progression("fail", "2", "7"),
        progression("complete", "1", nullptr),
        progression("complete", "2", "7"),
        progression("start", "2", "7"),
        design("SelectedSkill:" + odd),
        designValue("WaveComplete:3", waveTime),
        resource,
        ad("show", "interstitial"),
        designValue("ShowInterstitial", 1),
        ad("show", "rewarded_video"),
        designValue("ShowRewardedEvent:rw_chest_all_claim_impression", 1),
        ad("reward_received", "rewarded_video"),
        design("FinishRewardedEvent:42:Finished"),
        design("PassiveSkillUpgrade:" + odd + ":4"),
        design("FinalBossReached"),
        design("SkillChestCollected:7"),
    };
    // The level-up, the skill choice and the finished reward have no line in this file, and a
    // shown rewarded ad has two, one plain and one naming its placement.
    const std::vector<J> publisher = {
        ev("initialize"),
        withInt(ev("level_started"), "level", 2),
        withInt(ev("level_failed"), "level", 2),
        withInt(ev("level_completed"), "level", 1),
        waveNamed,
        transaction,
        named("ShowInterstitial", 2),
        named("ShowRewarded", 2),
        named("ShowRewarded:rw_chest_all_claim_impression", 2),
        passiveNamed,
        named("FinalBossReached", 2),
        named("SkillChestCollected", 2),
    };
    const std::vector<J> attribution = {withInt(ev("attribution"), "chapter", 1)};
    // Each written line, once its "time" (checked for its form) is taken out, must be the
    // library's text of the expected object with "time" in front.
    auto check = [&](const char* name, const std::vector<J>& expected) {
        std::ifstream in(dir / name);
        std::string line;
        std::size_t i = 0;
        while (std::getline(in, line)) {
            // Stops before expected[i] would run past the end when the file holds too many lines.
            // Too few lines, or a missing file, are caught by the count after the loop.
            ASSERT_LT(i, expected.size()) << name << ": extra line " << line;
            const J parsed = J::parse(line, nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << line;
            ASSERT_TRUE(parsed.contains("time")) << line;
            const std::string time = parsed.at("time");
            EXPECT_EQ(time.size(), 24u) << line;
            // "time" is inserted first and the other keys follow in their own order, so the byte
            // comparison also proves that the writer puts the time in front. The time's content is
            // taken from the line itself; only its length is tested.
            J want;
            want["time"] = time;
            for (const auto& [k, v] : expected[i].items()) want[k] = v;
            EXPECT_EQ(line, want.dump()) << name << " line " << i;
            ++i;
        }
        EXPECT_EQ(i, expected.size()) << name;
    };
    check("analytics.jsonl", analytics);
    check("publisher.jsonl", publisher);
    check("attribution.jsonl", attribution);
    fs::remove_all(dir);
}

// Level-ups, choices, waves and ads come during play: once the files are open they are written
// without a heap allocation.
TEST(AnalyticsFilesTest, PlayEventsAllocateNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    const fs::path dir = fs::temp_directory_path() / "vesk-analytics-allocs";
    fs::remove_all(dir);
    {
        AnalyticsManager m(dir, "simulated-network", {});
        LevelData level;
        WaveData wave;
        wave.waveCount = 2;
        wave.waveTime = 31.5f;
        m.LevelUpInGame(1, level);  // opens the files
        m.LevelStartInGame(1, level, "Magic Wand");
        m.WaveComplete(1, level, wave);
        m.ShowInterstitial(1);
        // Counting starts only after the files are open and ends before the manager is destroyed,
        // so setup and closing stay out of it. The rewarded, chest, boss, success and money events
        // were not warmed up, so they must avoid the heap from their first call.
        const AllocScope scope;
        for (int i = 0; i < 3; ++i) {
            m.LevelUpInGame(1, level);
            m.LevelStartInGame(1, level, "Magic Wand");
            m.WaveComplete(1, level, wave);
            m.ShowInterstitial(1);
            m.ShowRewardedEvent(1, RewardImpressionType::rw_claim_skill_upgrade_impression);
            m.FinishRewardedEvent(1, RewardImpressionType::rw_claim_skill_upgrade_impression,
                                  RewardResult::Finished);
            m.SkillChestCollected(1, level);
            m.FinalBossReached(1);
            m.LevelSuccess(1);
            m.TransactionMoney(1, 5, 50, TransactionMoneyType::Collect);
        }
        EXPECT_EQ(scope.Delta(), 0u);
    }
    fs::remove_all(dir);
}

TEST(NotificationsTest, TheDailyScheduleRotatesThroughTheMessagesAndIsWrittenDown) {
    const fs::path file = fs::temp_directory_path() / "vesk-notifications.json";
    // Removes what an earlier run may have left, so the file read at the end must come from this
    // one.
    fs::remove(file);
    NotificationSystem::SetScheduleFile(file);
    ServicesConfig c;
    c.scheduleDays = {1, 2, 3};
    c.perDayNotifications = {{"t0", "x0"}, {"t1", "x1"}, {"t2", "x2"}, {"t3 :up:", "x3"}};
    // Emoji names are translated on the way out (the filter stands in for the emoji table).
    NotificationSystem::SetTextFilter([](std::string_view t) {
        std::string out(t);
        if (auto i = out.find(":up:"); i != std::string::npos) out.replace(i, 4, "^");
        return out;
    });
    // The last argument picks the first message and the rest wrap around: starting at 3 with four
    // messages gives t3, t0, t1. The base time is 1000, so the entry for day 3 fires at 1000 + 3 ×
    // 86400 = 260200.
    NotificationSystem::ScheduleDaily(c, 1000, 3);
    // The titles are read after the filter is gone, so "t3 ^" shows that the text was translated
    // while scheduling and not on reading.
    NotificationSystem::SetTextFilter(nullptr);
    const auto& s = NotificationSystem::Scheduled();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].title, "t3 ^");
    EXPECT_EQ(s[1].title, "t0");
    EXPECT_EQ(s[2].title, "t1");
    EXPECT_EQ(s[2].fireSeconds, 1000 + 3 * 86400);
    // Test mode shortens the waits from days to seconds: the second message fires 20 s after the
    // base time of 1000.
    c.notificationTest = true;
    NotificationSystem::ScheduleDaily(c, 1000, 0);  // replaces the schedule
    ASSERT_EQ(NotificationSystem::Scheduled().size(), 3u);
    EXPECT_EQ(NotificationSystem::Scheduled()[1].fireSeconds, 1020);
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    // Three entries and not six: the second schedule replaced the first in the file as well as in
    // memory.
    EXPECT_EQ(j.at("notifications").size(), 3u);
    EXPECT_EQ(j.at("channel").at("id"), "channel_id");
    // The schedule and its file path are static and would otherwise reach tests that run later in
    // the same process.
    NotificationSystem::SetScheduleFile({});
    NotificationSystem::ClearScheduledNotifications();
    fs::remove(file);
}

}  // namespace
}  // namespace vesk::test
