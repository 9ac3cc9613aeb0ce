// Upgrade prices and effects against their formulas over a table of levels, purchases against the
// saved money, the starting stats they give, and offline earnings over a table of absences
// (including a clock that went backwards and stored times that cannot be read).
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/storage/preference_store.h"
#include "progression/data_manager.h"
#include "progression/local_date_time.h"
#include "progression/offline_earnings.h"
#include "progression/upgrade_manager.h"

namespace vesk::test {
namespace {

using T = PassiveUpgradeType;

TEST(UpgradeRulesTest, PricesAndEffectsFollowTheirFormulasOverLevels) {
    struct Case {
        int baseCost;
        T type;
        int level;
        int cost;
        float effect;
    } cases[] = {
        {50, T::Health, 0, 50, 0},
        {50, T::Damage, 2, 225, 20},
        {50, T::OfflineEarnings, 1, 200, 2},
        {25, T::Damage, 0, 38, 0},    // 37.5 rounds to the even 38
        {25, T::Damage, 2, 112, 20},  // 112.5 rounds to the even 112
        {25, T::Damage, 4, 188, 40},  // 187.5 -> 188
        {25, T::Health, 9, 250, 90},
        {25, T::OfflineEarnings, 9, 500, 18},
        {50, T::Health, 1000, 50050, 10000},
        {50, T::Damage, INT_MAX - 1, INT_MAX, 10.0f * static_cast<float>(INT_MAX - 1)},  // price saturates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " level " + std::to_string(c.level));
        EXPECT_EQ(UpgradeManager::UpgradeCost(c.baseCost, c.type, c.level), c.cost);
        EXPECT_FLOAT_EQ(UpgradeManager::UpgradeEffect(c.type, c.level), c.effect);
    }
    EXPECT_THROW(UpgradeManager::UpgradeCost(50, static_cast<T>(3), 0), ArgumentOutOfRangeError);
    EXPECT_THROW(UpgradeManager::UpgradeEffect(static_cast<T>(-1), 0), ArgumentOutOfRangeError);
}

TEST(UpgradeRulesTest, StartingStatsScaleTheUpgradeEffectsByTheRemotePercentages) {
    struct Case {
        int health, damage, hpScale, damageScale;
        float maxHp, dmg;
    } cases[] = {
        {0, 0, 100, 100, 1.0f, 1.0f},
        {3, 0, 100, 100, 1.3f, 1.0f},
        {3, 2, 150, 100, 1.95f, 1.2f},
        {0, 5, 100, 50, 1.0f, 0.75f},
    };
    for (const Case& c : cases) {
        const CharacterStats s =
            UpgradeManager::StartingStats(c.health, c.damage, c.hpScale, c.damageScale);
        EXPECT_NEAR(s.Get(StatType::MaxHpMultiplier), c.maxHp, 1e-5f) << c.health;
        EXPECT_NEAR(s.Get(StatType::DamageMultiplier), c.dmg, 1e-5f) << c.damage;
        EXPECT_EQ(s.Get(StatType::MovementSpeedMultiplier),
                  CharacterStats().Get(StatType::MovementSpeedMultiplier));
    }
}

class UpgradePurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>());
        DataManager::ResetForTests();
        DataManager::SetClock([] { return std::string("2026-01-02T03:04:05+00:00"); });
        DataManager::Load();
        upgrades.baseCost = 50;
        token = UpgradeManager::PassiveUpgraded().Add([this](T t, int level) {
            heard.push_back({t, level});
        });
        moneyToken = DataManager::MoneyUpdateEvent().Add([this](int amount, TransactionMoneyType type) {
            money.push_back({amount, static_cast<int>(type)});
        });
    }
    void TearDown() override {
        UpgradeManager::PassiveUpgraded().Remove(token);
        DataManager::MoneyUpdateEvent().Remove(moneyToken);
        DataManager::SetClock(nullptr);
        DataManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
    }
    Data Stored() {
        Data d;
        std::string problem;
        EXPECT_TRUE(Data::FromJson(PreferenceStore::Current().GetString("Save"), d, problem)) << problem;
        return d;
    }
    UpgradeManager upgrades;
    std::vector<std::pair<T, int>> heard;
    std::vector<std::pair<int, int>> money;
    unsigned token = 0, moneyToken = 0;
};

TEST_F(UpgradePurchaseTest, ExactlyEnoughMoneyBuysOneLevelAndSavesLevelAndPaymentTogether) {
    DataManager::GameData().money = 225;
    DataManager::GameData().damageUpgrade = 2;
    ASSERT_TRUE(upgrades.TryUpgradePassive(T::Damage));
    const Data& d = DataManager::GameData();
    EXPECT_EQ(d.money, 0);
    EXPECT_EQ(d.damageUpgrade, 3);
    // On disk at once with the payment: a process killed now keeps neither a free level nor lost coins.
    EXPECT_EQ(Stored().money, 0);
    EXPECT_EQ(Stored().damageUpgrade, 3);
    EXPECT_EQ(money, (std::vector<std::pair<int, int>>{{-225, 2}}));
    EXPECT_EQ(heard, (std::vector<std::pair<T, int>>{{T::Damage, 3}}));

    // One coin short: refused, nothing changes, nobody hears of it.
    DataManager::GameData().money = 299;  // the next damage level costs 300
    EXPECT_FALSE(upgrades.TryUpgradePassive(T::Damage));
    EXPECT_EQ(DataManager::GameData().money, 299);
    EXPECT_EQ(DataManager::GameData().damageUpgrade, 3);
    EXPECT_EQ(heard.size(), 1u);
}

// A purchase whose save fails is undone: coins and level as before, nobody hears of it, and the
// store holds the old record; once the disk takes files again the same purchase goes through once.
TEST_F(UpgradePurchaseTest, APurchaseThatCannotBeSavedIsUndone) {
    namespace fs = std::filesystem;
    const fs::path where = fs::temp_directory_path() / ("vesk-unsaveable-" + std::to_string(::getpid()));
    fs::remove_all(where);
    fs::create_directories(where);  // the store's file is a folder: every save fails
    PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(where));
    DataManager::GameData().money = 225;
    DataManager::GameData().damageUpgrade = 2;
    EXPECT_FALSE(upgrades.TryUpgradePassive(T::Damage));
    EXPECT_EQ(PreferenceStore::Current().FailedSaves(), 1);
    EXPECT_EQ(DataManager::GameData().money, 225);
    EXPECT_EQ(DataManager::GameData().damageUpgrade, 2);
    EXPECT_EQ(UpgradeManager::GetUpgradeLevel(T::Health), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(money.empty());
    EXPECT_EQ(Stored().money, 225);
    EXPECT_EQ(Stored().damageUpgrade, 2);

    fs::remove_all(where);
    ASSERT_TRUE(upgrades.TryUpgradePassive(T::Damage));
    EXPECT_EQ(DataManager::GameData().money, 0);
    EXPECT_EQ(DataManager::GameData().damageUpgrade, 3);
    PreferenceStore reread(where);
    Data onDisk;
    std::string problem;
    ASSERT_TRUE(Data::FromJson(reread.GetString("Save"), onDisk, problem)) << problem;
    EXPECT_EQ(onDisk.money, 0);
    EXPECT_EQ(onDisk.damageUpgrade, 3);
    EXPECT_EQ(money, (std::vector<std::pair<int, int>>{{-225, 2}}));
    EXPECT_EQ(heard, (std::vector<std::pair<T, int>>{{T::Damage, 3}}));
    fs::remove_all(where);
}

TEST_F(UpgradePurchaseTest, ButtonDataShowWhatEachUpgradeCostsAndWhetherItCanBeBought) {
    DataManager::GameData().money = 100;
    DataManager::GameData().healthUpgrade = 1;           // next: 100
    DataManager::GameData().offlineEarningsUpgrade = 3;  // next: 2 x 50 x 4 = 400
    const std::vector<PassiveUpgradeButtonData> b = upgrades.GetPassiveUpgradeButtonDatas();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].level, 1);
    EXPECT_EQ(b[0].cost, 100);
    EXPECT_TRUE(b[0].canAfford);
    EXPECT_FLOAT_EQ(b[0].effect, 10);
    EXPECT_EQ(b[1].cost, 75);
    EXPECT_TRUE(b[1].canAfford);
    EXPECT_EQ(b[2].level, 3);
    EXPECT_FLOAT_EQ(b[2].effect, 6);
    EXPECT_EQ(b[2].cost, 400);
    EXPECT_FALSE(b[2].canAfford);
    // A free level (a watched ad) costs nothing and is saved.
    UpgradeManager::UpgradePassive(T::OfflineEarnings);
    EXPECT_EQ(Stored().offlineEarningsUpgrade, 4);
    EXPECT_EQ(DataManager::GameData().money, 100);
    EXPECT_EQ(heard, (std::vector<std::pair<T, int>>{{T::OfflineEarnings, 4}}));
    EXPECT_TRUE(money.empty());
    EXPECT_THROW(UpgradeManager::UpgradePassive(static_cast<T>(7)), ArgumentOutOfRangeError);
    EXPECT_THROW(UpgradeManager::GetUpgradeLevel(static_cast<T>(7)), ArgumentOutOfRangeError);
}

TEST_F(UpgradePurchaseTest, MoneySaturatesInsteadOfWrapping) {
    DataManager::GameData().money = INT_MAX - 5;
    DataManager::EarnMoney(100, TransactionMoneyType::Offline);
    EXPECT_EQ(DataManager::GameData().money, INT_MAX);
    DataManager::GameData().money = INT_MIN + 5;
    DataManager::EarnMoney(-100, TransactionMoneyType::Upgrade);
    EXPECT_EQ(DataManager::GameData().money, INT_MIN);
}

TEST(OfflineEarningsTest, AbsencesPayHoursTimesRateRoundedHalfToEven) {
    const std::string then = "2026-03-01T10:00:00+01:00";
    const std::int64_t t0 = *ParseLocalDateTime(then);
    struct Case {
        double secondsAway;
        float rate;
        int earnings;
        bool storeNow;
    } cases[] = {
        {59 * 60, 6, 0, false},              // under an hour: nothing, the stored time stays
        {3600, 6, 6, false},                 // exactly an hour
        {2.5 * 3600, 6, 15, false},          // level 3 after 2.5 h
        {2.5 * 3600, 10, 25, false},         // 10 coins an hour
        {1.25 * 3600, 2, 2, false},          // 2.5 rounds to the even 2
        {1.75 * 3600, 2, 4, false},          // 3.5 rounds to the even 4
        {1e6 * 3600, 0, 0, false},           // level 0: no offer however long
        {1e9 * 3600, 2e6f, INT_MAX, false},  // clamped before converting, never wrapped
        {-3 * 3600, 6, 0, true},             // the clock went back: nothing, store now
        {-1, 6, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsAway) + " s at " + std::to_string(c.rate));
        const OfflineEarningsCheck r =
            CheckOfflineEarnings(then, t0 + static_cast<std::int64_t>(c.secondsAway), c.rate);
        EXPECT_EQ(r.earnings, c.earnings);
        EXPECT_EQ(r.StoreNow(), c.storeNow);
        EXPECT_FALSE(r.unreadable);
    }
    for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00+00:00", "2026-02-30 10:00:00"}) {
        const OfflineEarningsCheck r = CheckOfflineEarnings(bad, t0, 6);
        EXPECT_TRUE(r.unreadable) << bad;
        EXPECT_EQ(r.earnings, 0);
        EXPECT_TRUE(r.StoreNow());
    }
}

TEST(LocalDateTimeTest, BothStoredFormsReadBackAndBrokenTextsAreRefused) {
    // The offset form is exact in any time zone.
    EXPECT_EQ(ParseLocalDateTime("1970-01-01T00:00:00+00:00"), 0);
    EXPECT_EQ(ParseLocalDateTime("1970-01-01T01:00:00+01:00"), 0);
    EXPECT_EQ(ParseLocalDateTime("1969-12-31T19:30:00-04:30"), 0);
    EXPECT_EQ(ParseLocalDateTime("2000-01-01T00:00:00Z"), 946684800);
    EXPECT_EQ(ParseLocalDateTime("2024-02-29T12:00:00+00:00"), 1709208000);  // leap day
    // What we write reads back as the same instant, for any instant.
    for (std::int64_t t :
         {std::int64_t{0}, std::int64_t{946684800}, std::int64_t{1798200000}, std::int64_t{4102444799}})
        EXPECT_EQ(ParseLocalDateTime(FormatLocalDateTime(t)), t) << FormatLocalDateTime(t);
    // The old form is this device's local time: its differences are whole hours as written.
    const auto a = ParseLocalDateTime("2026-06-01 10:00:00"), b = ParseLocalDateTime("2026-06-01 12:30:00");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*b - *a, 9000);
    for (const char* bad : {"2026-06-01", "2026-06-01T10:00:00", "2026-06-01 24:00:00", "2026-04-31 10:00:00",
                            "2025-02-29T10:00:00Z", "2026-06-01T10:00:00+19:00", "2026-06-01T10:00:00+0100",
                            "2026-06-01 10:00:00 ", "2026-6-01 10:00:00", "２０２６-06-01 10:00:00"})
        EXPECT_FALSE(ParseLocalDateTime(bad)) << bad;
}

}  // namespace
}  // namespace vesk::test
