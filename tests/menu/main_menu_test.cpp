// The main menu on a small scene (event queue, ad wrapper, upgrade rules, the menu), pressed
// through the input path as a player would.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "characters/dev_mode.h"
#include "platform/base/errors.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "progression/data_manager.h"
#include "progression/local_date_time.h"
#include "progression/upgrade_manager.h"
#include "run/event_handler.h"
#include "services/ad_placeholder_screens.h"
#include "services/ad_wrapper.h"
#include "ui/main_menu.h"
#include "ui/ui_main_menu_manager.h"
#include "ui/ui_passive_upgrade_button.h"

namespace vesk::test {
namespace {

const char* kNow = "2026-05-01T12:00:00+02:00";

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiScreen::SetSize({1080, 1920});
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>());
        DataManager::ResetForTests();
        DataManager::SetClock([this] { return now; });
        DataManager::Load();
    }
    void TearDown() override {
        engine.reset();
        AdWrapper::SetBackendChoice(AdBackendChoice::Scene);
        DevMode::SetEnabled(false);
        DataManager::SetClock(nullptr);
        DataManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
    }
    /// The scene, with the saved record as the test left it.
    void Make(AdBackendChoice ads = AdBackendChoice::Null) {
        AdWrapper::SetBackendChoice(ads);
        engine = std::make_unique<Engine>();
        UiScreen::SetSize({1080, 1920});  // a new engine starts from its own screen size
        Scene& s = engine->ActiveScene();
        s.CreateEntity("Events").AddComponent<EventHandler>();
        wrapper = &s.CreateEntity("Ads").AddComponent<AdWrapper>();
        s.CreateEntity("Upgrades").AddComponent<UpgradeManager>().baseCost = 50;
        menu = &BuildMainMenu(s);
        Step(1);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine->Frame(1.0 / 30.0)) << engine->FailureMessage();
    }
    /// Where a widget is on the screen (headless, nothing draws, so the layout is brought up to date).
    glm::vec2 At(Entity& e) {
        UiSystem::Of(engine->ActiveScene()).UpdateLayout();
        return e.GetComponent<UiRect>()->ScreenPosition();
    }
    void Tap(glm::vec2 p) {
        Input::Current().Push(InputEvent::PointerDown(p));
        Step(1);
        Input::Current().Push(InputEvent::PointerUp(p));
        Step(1);
    }
    void Tap(UiButton& b) { Tap(At(b.GetEntity())); }
    UIPassiveUpgradeButton& Button(int i) { return *menu->upgradeButtons[static_cast<std::size_t>(i)]; }
    std::string Stored() { return PreferenceStore::Current().GetString("Save"); }

    std::string now = kNow;
    std::unique_ptr<Engine> engine;
    AdWrapper* wrapper = nullptr;
    UIMainMenuManager* menu = nullptr;
};

std::string HoursBefore(double hours) {
    return FormatLocalDateTime(*ParseLocalDateTime(kNow) - static_cast<std::int64_t>(hours * 3600));
}

TEST_F(MainMenuTest, OfflineEarningsAreOfferedAfterAnHourAndTheTimeIsStoredOnlyWhenClaimed) {
    struct Case {
        double hoursAway;
        int level;
        int offer;  ///< 0: no pop-up
        bool timeReset;
    } cases[] = {
        {59.0 / 60.0, 5, 0, false},  // under an hour: nothing, the old time stays
        {2.5, 5, 25, false},         // 10 coins an hour
        {2.5, 3, 15, false},
        {1000, 0, 0, false},  // level 0: no offer, the time stays for when a level is bought
        {-5, 5, 0, true},     // the clock went back: no offer, counting starts again from now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursAway);
        const std::string then = HoursBefore(c.hoursAway);
        DataManager::GameData() = Data{3, 0, 40, 0, 0, c.level, then};
        DataManager::Save();
        Make();
        menu->CheckOfflineEarnings();
        EXPECT_EQ(menu->OfflineEarningsShowing(), c.offer > 0);
        EXPECT_EQ(menu->offlineEarnings, c.offer);
        // Shown is not granted: the stored time stays until the claim.
        EXPECT_EQ(DataManager::GameData().lastOpenDateTime, c.timeReset ? std::string(kNow) : then);
        if (c.offer > 0) {
            EXPECT_EQ(menu->offlineEarningsAmountText->Text, std::to_string(c.offer));
            EXPECT_EQ(menu->offlineEarningsMultipliedAmountText->Text, std::to_string(3 * c.offer));
        }
    }
}

TEST_F(MainMenuTest, AClaimPaysOnceAndAnAppClosedBeforeTheClaimLosesNothing) {
    DataManager::GameData() = Data{3, 0, 40, 0, 0, 5, HoursBefore(2.5)};
    DataManager::Save();
    Make();
    engine->SetAppPaused(true);
    engine->SetAppPaused(false);  // back from the background
    ASSERT_TRUE(menu->OfflineEarningsShowing());
    // The app is killed with the pop-up open: the next start offers the same coins.
    DataManager::ResetForTests();
    DataManager::Load();
    Make();
    menu->CheckOfflineEarnings();
    ASSERT_EQ(menu->offlineEarnings, 25);
    Tap(*menu->claimButton);
    EXPECT_FALSE(menu->OfflineEarningsShowing());
    EXPECT_EQ(DataManager::GameData().money, 65);
    EXPECT_NE(Stored().find("\"money\":65"), std::string::npos) << Stored();
    EXPECT_NE(Stored().find(kNow), std::string::npos) << Stored();
    // Coming back at once offers nothing more.
    menu->CheckOfflineEarnings();
    EXPECT_FALSE(menu->OfflineEarningsShowing());
}

TEST_F(MainMenuTest, TheTripledClaimPaysOnlyForAWatchedAd) {
    DataManager::GameData() = Data{3, 0, 0, 0, 0, 5, HoursBefore(2.5)};
    DataManager::Save();
    Make(AdBackendChoice::Fake);
    menu->CheckOfflineEarnings();
    AdPlaceholderScreens* ad = wrapper->Screens();
    ASSERT_NE(ad, nullptr);
    Tap(*menu->claimMultipliedButton);
    ASSERT_TRUE(ad->RewardedShowing());
    Tap(*ad->SkipButton());
    EXPECT_TRUE(menu->OfflineEarningsShowing());  // skipped: the offer stays
    EXPECT_EQ(DataManager::GameData().money, 0);
    Tap(*menu->claimMultipliedButton);
    Tap(*ad->WatchedButton());
    EXPECT_FALSE(menu->OfflineEarningsShowing());
    EXPECT_EQ(DataManager::GameData().money, 75);
}

TEST_F(MainMenuTest, ButtonsBuyWithCoinsOrForAnAdAndAllRefreshAtOnce) {
    DataManager::GameData().money = 100;
    Make();
    // Health 50, damage 75, offline 100: all affordable.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Button(i).moneyOffer->ActiveSelf()) << i;
    EXPECT_EQ(Button(1).costText->Text, "75");
    EXPECT_EQ(Button(0).levelText->Text, "等级0");
    Tap(*Button(1).button);  // damage for 75
    EXPECT_EQ(DataManager::GameData().damageUpgrade, 1);
    EXPECT_EQ(DataManager::GameData().money, 25);
    EXPECT_EQ(Button(1).levelText->Text, "等级1");
    EXPECT_EQ(Button(1).effectText->Text, "伤害 +10%");
    // The money dropped: every button now offers its ad.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Button(i).adOffer->ActiveSelf()) << i;
    Tap(*Button(2).button);  // offline earnings for an ad (granted at once without ads)
    EXPECT_EQ(DataManager::GameData().offlineEarningsUpgrade, 1);
    EXPECT_EQ(DataManager::GameData().money, 25);
    EXPECT_THROW(menu->PassiveUpgradeButton(static_cast<PassiveUpgradeType>(3), true),
                 ArgumentOutOfRangeError);
}

// A purchase the disk did not take is not shown as made: the card and the coins stay as they were.
TEST_F(MainMenuTest, ACardWhosePurchaseCannotBeSavedShowsNothingNew) {
    namespace fs = std::filesystem;
    const fs::path where = fs::temp_directory_path() / ("vesk-menu-unsaveable-" + std::to_string(::getpid()));
    fs::remove_all(where);
    fs::create_directories(where);  // the store's file is a folder: every save fails
    PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(where));
    DataManager::GameData().money = 100;
    Make();
    const std::string moneyShown = menu->moneyText->Text;
    Tap(*Button(1).button);  // damage for 75
    EXPECT_EQ(DataManager::GameData().damageUpgrade, 0);
    EXPECT_EQ(DataManager::GameData().money, 100);
    EXPECT_EQ(Button(1).levelText->Text, "等级0");
    EXPECT_EQ(Button(1).costText->Text, "75");
    EXPECT_EQ(menu->moneyText->Text, moneyShown);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Button(i).moneyOffer->ActiveSelf()) << i;
    fs::remove_all(where);
}

TEST_F(MainMenuTest, AFirstTouchOutsideTheButtonsClosesTheMenuAndMOnlyPaysInDevelopment) {
    Make();
    int dismissed = 0;
    menu->Dismissed.Add([&] { ++dismissed; });
    Tap(*Button(0).button);  // on a button: the menu stays
    EXPECT_TRUE(menu->IsOn());
    Input::Current().Push(InputEvent::KeyDown(Key::M));
    Step(1);
    Input::Current().Push(InputEvent::KeyUp(Key::M));
    Step(1);
    EXPECT_EQ(DataManager::GameData().money, 0);
    DevMode::SetEnabled(true);
    Input::Current().Push(InputEvent::KeyDown(Key::M));
    Step(1);
    Input::Current().Push(InputEvent::KeyUp(Key::M));
    Step(1);
    EXPECT_EQ(DataManager::GameData().money, 1000);
    EXPECT_TRUE(Button(0).moneyOffer->ActiveSelf());
    Tap({540, 1100});  // the middle of the screen, where nothing takes touches
    EXPECT_FALSE(menu->IsOn());
    EXPECT_EQ(dismissed, 1);
    engine->ActiveScene().FindComponent<EventHandler>()->AddEvent(LevelReadyEvent(nullptr, nullptr, nullptr));
    Step(1);
    EXPECT_TRUE(menu->IsOn());  // every run start
}

}  // namespace
}  // namespace vesk::test
