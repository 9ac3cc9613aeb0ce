// The settings files read from the data folder: remote settings and the services settings. A
// broken file or a value of the wrong kind keeps the built-in value, says so once, and never makes
// the game stop or the file change.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/services/remote_settings_service.h"
#include "services/remote_manager.h"
#include "services/services_config.h"

namespace vesk::test {
namespace {

// Feeds JSON text, good and broken, to two settings readers and checks which values change, which
// stay and how many complaints result. The remote settings live in static members of
// RemoteManager, so this fixture resets them around each test and no override leaks into the next
// one. Values() reads those statics back as one list that is compared as a whole. The services
// settings share no such state: Parse takes a base config and a problem list, and returns the
// merged result.
class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { RemoteManager::ResetDefaults(); }
    void TearDown() override { RemoteManager::ResetDefaults(); }
    // The order here is the order of every expected list below, so a setting added or moved must
    // change in both places.
    static std::vector<int> Values() {
        return {RemoteManager::InterstitialTime,
                RemoteManager::FirstGameInterstitialTime,
                RemoteManager::HpScale,
                RemoteManager::DamageScale,
                RemoteManager::ReviveCount,
                RemoteManager::ReviveTime,
                RemoteManager::RewardedAdSkipTime,
                RemoteManager::RewardedSkillOfferCD};
    }
};

TEST_F(RemoteSettingsTest, EachKeyTakesAWholeNumberAndKeepsItsValueOtherwise) {
    const std::vector<int> defaults{60, 180, 100, 100, 1, 10, 2, 45};
    EXPECT_EQ(Values(), defaults);
    struct Case {
        const char* text;
        std::vector<int> expected;
        // Counted over parsing and both reads. In the row of wrong kinds six of the seven keys are
        // refused, 2147483648 being one past INT_MAX, while first_game_interstitial_time still
        // takes its 90.
        int warnings;
    } cases[] = {
        {"{}", defaults, 0},
        {R"({"revive_count": 0, "hp_scale": 150})", {60, 180, 150, 100, 0, 10, 2, 45}, 0},
        {R"({"interstitial_time": -5, "rewarded_skill_offer_cd": 2147483647, "unknown": 3})",
         {-5, 180, 100, 100, 1, 10, 2, INT_MAX},
         0},
        // Wrong kinds: each keeps its value and is named once.
        {R"({"interstitial_time": "30", "hp_scale": 1.5, "damage_scale": 2147483648, "revive_time": null,
             "revive_count": true, "rewarded_ad_skip_time": [3], "first_game_interstitial_time": 90})",
         {60, 90, 100, 100, 1, 10, 2, 45},
         6},
        // Broken files: every value stays, one warning.
        {R"({"interstitial_time": 30)", defaults, 1},
        {"", defaults, 1},
        {"[60, 180]", defaults, 1},
        {"\xff\xfe{", defaults, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The statics keep what the previous row set, such as a revive_count of 0, so each row
        // must start from the defaults.
        RemoteManager::ResetDefaults();
        // Starts before the text is parsed, so that a complaint about a broken file is counted
        // along with those about single keys.
        LogCapture log;
        RemoteSettingsService service = RemoteSettingsService::FromText(c.text, "remote_settings.json");
        RemoteManager::ReadFrom(service);
        EXPECT_EQ(Values(), c.expected);
        // A second creation reads again with the first read's values as fallbacks and says nothing new.
        RemoteManager::ReadFrom(service);
        EXPECT_EQ(Values(), c.expected);
        // Checked after the second read: a repeated complaint would make the wrong-kinds row count
        // 12 instead of 6.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << log.Text();
    }
}

TEST(ServicesConfigTest, ValuesOfTheWrongKindKeepTheBuiltInOnesAndNoValueIsEverLogged) {
    ServicesConfig base;
    base.ads.appKey = "BUILTIN-KEY-0123456789";
    base.ads.rewardedUnit = "00000000000000c1";
    base.ads.fillRate = 0.9;
    base.attributionTokens = {"tok001", "tok002"};
    base.scheduleDays = {1, 2};
    base.perDayNotifications = {{"a", "b"}};

    struct Case {
        const char* text;
        // One per refused value, or one for a text that can't be used at all. A good value beside
        // refused ones still counts: schedule_days [3] leaves one day although messages and test
        // are refused.
        int problems;
        std::string appKey;
        double fillRate;
        std::size_t tokens;
        std::size_t days;
    } cases[] = {
        {"{}", 0, "BUILTIN-KEY-0123456789", 0.9, 2, 2},
        {R"({"ads": {"app_key": "SECRET-OVERRIDE", "fill_rate": 0.25}, "attribution_tokens": ["x"]})", 0,
         "SECRET-OVERRIDE", 0.25, 1, 2},
        {R"({"ads": {"app_key": 12345, "fill_rate": 1.5, "seed": -1}})", 3, "BUILTIN-KEY-0123456789", 0.9, 2,
         2},
        {R"({"ads": "SECRET-OVERRIDE"})", 1, "BUILTIN-KEY-0123456789", 0.9, 2, 2},
        {R"({"attribution_tokens": ["a","b","c","d","e","f"], "notifications": {"schedule_days": [1, -2]}})",
         2, "BUILTIN-KEY-0123456789", 0.9, 2, 2},
        {R"({"notifications": {"messages": [{"title": "t"}], "test": "yes", "schedule_days": [3]}})", 2,
         "BUILTIN-KEY-0123456789", 0.9, 2, 1},
        {R"({"ads": {"app_key": "SECRET-OVERRIDE")", 1, "BUILTIN-KEY-0123456789", 0.9, 2, 2},  // truncated
        {"null", 1, "BUILTIN-KEY-0123456789", 0.9, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        const ServicesConfig got = ServicesConfig::Parse(c.text, base, problems);
        EXPECT_EQ(static_cast<int>(problems.size()), c.problems);
        EXPECT_EQ(got.ads.appKey, c.appKey);
        EXPECT_DOUBLE_EQ(got.ads.fillRate, c.fillRate);
        EXPECT_EQ(got.attributionTokens.size(), c.tokens);
        EXPECT_EQ(got.scheduleDays.size(), c.days);
        // No row sets this unit, so it must come through from the base even when other keys of ads
        // are overridden.
        EXPECT_EQ(got.ads.rewardedUnit, "00000000000000c1");
        // Problem texts may not quote a key, whether it came from the file or from the base. The
        // row with a string in place of ads tests this directly, as the refused value is itself
        // the key.
        for (const std::string& p : problems) {
            EXPECT_EQ(p.find("SECRET"), std::string::npos) << p;
            EXPECT_EQ(p.find("BUILTIN-KEY"), std::string::npos) << p;
        }
    }
}

}  // namespace
}  // namespace vesk::test
