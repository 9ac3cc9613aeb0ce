#include "screens_fixture.h"

#include "gameplay/skill_info.h"

namespace vesk::test {
namespace {

// Coins picked up while the run goes on are saved at most once every 10 s of real time, and at
// once when a screen stops time.
TEST_F(ScreensTest, CoinsPickedUpAreSavedNowAndThenAndWhenTimeStands) {
    StartRun();
    PreferenceStore& store = PreferenceStore::Current();
    Step(Frames(11.0));  // past any save of the start
    const int before = store.SaveCalls();
    for (int i = 0; i < Frames(3.0); ++i) {
        DataManager::EarnMoney(1, TransactionMoneyType::Collect);
        Step();
    }
    EXPECT_LE(store.SaveCalls() - before, 1) << "three seconds of coins are not a save a frame";
    for (int i = 0; i < Frames(8.0); ++i) {
        DataManager::EarnMoney(1, TransactionMoneyType::Collect);
        Step();
    }
    EXPECT_GE(store.SaveCalls() - before, 1) << "coins of a running fight are saved within 10 s";
    const int running = store.SaveCalls();
    DataManager::EarnMoney(1, TransactionMoneyType::Collect);
    Kill();
    Step(2);
    ASSERT_TRUE(Frozen());
    EXPECT_GT(store.SaveCalls(), running) << "a screen that stops time saves the coins at once";
}

// The HUD names the chapter the run plays: past the last chapter the saved progress wraps round,
// and an override plays its chapter whatever was saved.
TEST_F(ScreensTest, TheHudNamesTheChapterPlayed) {
    struct Case {
        int saved, override;
        const char* shown;
    };
    for (const Case& c : {Case{3, -1, "章节1"}, Case{4, -1, "章节2"}, Case{0, 2, "章节3"}}) {
        GameManager::SetChapterOverride(c.override);
        DataManager::GameData().chapter = c.saved;
        DataManager::Save();  // the scene reads the record again when it loads
        engine.LoadScene(0);
        Step(2);
        Bind();
        StartRun();
        ASSERT_NE(hud->chapterText, nullptr);
        EXPECT_EQ(hud->chapterText->Text, c.shown) << "saved " << c.saved << ", override " << c.override;
    }
    GameManager::SetChapterOverride(-1);
}

// With one revive: the first death offers it over a frozen game; a watched advertisement revives
// the hero and time runs again; the second death goes straight to the failure screen, 1 s later.
TEST_F(ScreensTest, OneReviveThenFailure) {
    UseScriptedAds();
    StartRun();
    Kill();
    Step();
    ASSERT_TRUE(hud->RevivePopUpOpen());
    EXPECT_TRUE(Frozen());
    Tap(hud->reviveButton);
    EXPECT_EQ(ads.lastPlacement, RewardImpressionType::rw_revive_impression);
    ASSERT_TRUE(ads.Pending());
    const float bar = hud->revivePopUpBar->FillAmount;
    Step(30);
    EXPECT_EQ(hud->revivePopUpBar->FillAmount, bar) << "the bar stops while the advertisement shows";
    Tap(hud->reviveButton);
    EXPECT_EQ(ads.shown, 1) << "a second press while one shows does nothing";
    ads.Watch();
    Step(2);
    EXPECT_TRUE(Hero().Alive());
    EXPECT_FALSE(hud->RevivePopUpOpen());
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(flow->ReviveConsumed(), 1);

    Step(5);
    Kill();
    Step();
    EXPECT_FALSE(hud->RevivePopUpOpen()) << "no second revive with ReviveCount 1";
    EXPECT_FALSE(flow->failMenu->IsOn()) << "the failure screen waits 1 s";
    Step(Frames(1.0) + 1);
    EXPECT_TRUE(flow->failMenu->IsOn());
}

// The revive offer runs ReviveTime seconds of real time while the game is frozen, also when the
// button was pressed but nothing could be shown or the advertisement was skipped.
TEST_F(ScreensTest, ReviveOfferRunsOutAfterReviveTime) {
    UseScriptedAds();
    RemoteManager::ReviveTime = 2;
    StartRun();
    Kill();
    Step();
    ASSERT_TRUE(hud->RevivePopUpOpen());
    ads.shows = false;
    Tap(hud->reviveButton);  // nothing to show: the bar runs on
    ads.shows = true;
    Tap(hud->reviveButton);
    ads.Skip();  // skipped: the bar runs on
    // Four frames of real time have passed with the offer open; one of them had an advertisement
    // showing, which stops the bar.
    EXPECT_NEAR(hud->revivePopUpBar->FillAmount, 1.0f - 4.0f / 60.0f, 1e-4f);
    Step(Frames(2.0) - 5);
    EXPECT_TRUE(hud->RevivePopUpOpen());
    Step();
    EXPECT_FALSE(hud->RevivePopUpOpen()) << "open longer than ReviveTime";
    Step(Frames(1.0) + 1);
    EXPECT_TRUE(flow->failMenu->IsOn());
    EXPECT_FALSE(Hero().Alive());
}

// No advertisement ready: a death goes to failure at once; retry reloads the run scene, which
// starts frozen again.
TEST_F(ScreensTest, WithoutAnAdvertisementDeathFailsAndRetryRestarts) {
    UseScriptedAds();
    ads.ready = false;
    StartRun();
    Step(20);
    Kill();
    Step(Frames(1.0) + 2);
    ASSERT_TRUE(flow->failMenu->IsOn());
    EXPECT_EQ(flow->failMenu->killCountText->Text, std::to_string(game->KillCount));
    EXPECT_EQ(flow->failMenu->coinCountText->Text, std::to_string(Hero().Coins()));
    Tap(flow->failMenu->tryAgainButton);
    Step(2);
    Bind();
    EXPECT_TRUE(flow->WaitingForTouch());
    EXPECT_FALSE(flow->StartingSkillSelected());
    EXPECT_TRUE(Frozen());
}

// A boss kill shows the success screen 1 s later with the loot and three times it; a watched
// claim adds twice the loot more (the loot itself was banked as it was picked up), then a new run.
TEST_F(ScreensTest, SuccessShowsLootAndTheClaimTriplesIt) {
    StartRun();
    Hero().OnCoinCollected(40);
    Step(2);
    const int money = DataManager::GameData().money;
    EXPECT_EQ(hud->moneyText->Text, std::to_string(money));
    engine.ActiveScene().FindComponent<EventHandler>()->AddEvent(BossKilledEvent{});
    Step(Frames(1.0) - 3);
    EXPECT_FALSE(success->IsOn());
    Step(5);
    ASSERT_TRUE(success->IsOn());
    EXPECT_EQ(success->lootAmountText->Text, "40");
    EXPECT_EQ(success->multipliedLootAmountText->Text, "120");
    EXPECT_FALSE(Shown(&success->continueButton->GetEntity())) << "continue waits RewardedAdSkipTime";
    Step(Frames(2.0) + 1);
    EXPECT_TRUE(Shown(&success->continueButton->GetEntity()));
    Tap(success->rewardedButton);
    // The 80 bonus coins fly to the counter (30 of them visibly) and are paid as they land; the
    // screen stays until the last one has.
    ASSERT_NE(success->uiParticle, nullptr);
    UIParticle& coins = *success->uiParticle;
    EXPECT_EQ(coins.VisibleCount(), coins.maxCount);
    EXPECT_EQ(DataManager::GameData().money, money);
    Step(Frames(0.6));
    EXPECT_EQ(DataManager::GameData().money, money) << "no coin lands before its spread and flight";
    EXPECT_TRUE(success->IsOn());
    // The last coin turns the screen off, which restarts the scene shortly after: stop stepping then.
    int landed = 0;
    bool paidInSteps = false;
    for (int i = 0; i < Frames(1.0) && landed < 80; ++i) {
        Step();
        const int now = DataManager::GameData().money - money;
        if (now > 0 && now < 80) paidInSteps = true;
        EXPECT_GE(now, landed) << "money never goes back";
        landed = now;
    }
    EXPECT_TRUE(paidInSteps) << "coins are paid as they land, not all at once";
    EXPECT_EQ(landed, 80);
    EXPECT_EQ(coins.VisibleCount(), 0) << "every particle went back to its pool";
    Step(5);
    EXPECT_EQ(DataManager::GameData().money, money + 80) << "each arrival is paid once";
    Bind();
    EXPECT_TRUE(flow->WaitingForTouch()) << "a new run after the success screen";
}

// The rewarded extra upgrade: offered after a level-up choice once its timer has run and an
// advertisement is ready, never for a choice at the skill's top level; a watched claim applies
// the same upgrade again.
TEST_F(ScreensTest, RewardedExtraUpgradeAfterItsTimer) {
    RemoteManager::RewardedSkillOfferCD = 2;
    StartRun();
    QueueLevelUps(1);
    Step(Frames(UIManager::kLevelUpDelay) + 1);
    ASSERT_TRUE(OffersOpen());
    Tap(OfferButton(0));
    Step();
    EXPECT_FALSE(hud->RewardedUpgradePopUpOpen()) << "the timer has not run yet";
    TapAt(Empty());
    Step(Frames(2.5));

    QueueLevelUps(1);
    Step(Frames(UIManager::kLevelUpDelay) + 1);
    ASSERT_TRUE(OffersOpen());
    const UpgradeSkillData offer = offers->Buttons[0]->UpgradeSkillData;
    ASSERT_LT(offer.Level, offer.MaxLevel);
    Tap(OfferButton(0));
    Step();
    ASSERT_TRUE(hud->RewardedUpgradePopUpOpen());
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(hud->skillNameText->Text, offer.SkillName);
    EXPECT_EQ(hud->fromLevelText->Text, "等级" + std::to_string(offer.Level + 1));
    EXPECT_EQ(hud->toLevelText->Text, "等级" + std::to_string(offer.Level + 2));
    EXPECT_FALSE(Shown(&hud->noThanksButton->GetEntity()));
    const int levels = OwnedLevels();
    Tap(hud->claimButton);  // the null back-end: watched at once
    EXPECT_EQ(OwnedLevels(), levels + 1);
    EXPECT_FALSE(hud->RewardedUpgradePopUpOpen());
    EXPECT_TRUE(flow->CanStart());
    TapAt(Empty());
    EXPECT_FALSE(Frozen());
}

// Pause: the button, Escape and the app losing focus freeze the game behind the pause screen,
// which lists the owned skills; continue restores the time scale.
TEST_F(ScreensTest, PauseFromButtonKeyAndFocusLoss) {
    StartRun();
    const SkillInfo* owned = Hero().ActiveSkillInfoMapping().at(0).first;
    const std::function<void()> ways[] = {
        [&] { Tap(hud->pauseButton->GetComponent<UiButton>()); },
        [&] {
            Input::Current().Push(InputEvent::KeyDown(Key::Escape));
            Step();
            Input::Current().Push(InputEvent::KeyUp(Key::Escape));
            Step();
        },
        [&] {
            engine.SetAppPaused(true);
            Step(3);
            engine.SetAppPaused(false);
            Step(3);
        },
    };
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(i);
        Step(3);
        ASSERT_FALSE(Frozen());
        ways[i]();
        ASSERT_TRUE(flow->pauseMenu->IsOn());
        EXPECT_TRUE(Frozen());
        EXPECT_FALSE(Shown(hud->pauseButton));
        EXPECT_EQ(flow->pauseMenu->collectedSkills[0]->titleText->Text, owned->Name + " \n等级. 1");
        const double t = Time::GameTime();
        Step(10);
        EXPECT_EQ(Time::GameTime(), t);
        Tap(flow->pauseMenu->continueButton);
        EXPECT_FALSE(flow->pauseMenu->IsOn());
        EXPECT_FALSE(Frozen());
        EXPECT_TRUE(Shown(hud->pauseButton));
    }
    // Not while a screen is open: the starting choice of the next run.
    game->Restart();
    Step(2);
    Bind();
    engine.SetAppPaused(true);
    Step();
    EXPECT_FALSE(flow->pauseMenu->IsOn());
    engine.SetAppPaused(false);
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// A chest freezes the game, settles on its main reward and reveals two bonus rewards; "get one"
// comes RewardedAdSkipTime after "get all" and applies the main reward only; "get all" after a
// watched advertisement applies all three. Closing it runs the game at full speed again.
TEST_F(ScreensTest, SkillChestGivesTheMainRewardOrAllThree) {
    StartRun();
    UISkillChestManager* chest = engine.ActiveScene().FindComponent<UISkillChestManager>(true);
    ASSERT_NE(chest, nullptr);
    EventHandler* events = engine.ActiveScene().FindComponent<EventHandler>();
    const int coins = Hero().Coins();

    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "get all" : "get one");
        const int levels = OwnedLevels();
        const int coinsBefore = Hero().Coins();
        events->AddEvent(SkillChestCollectedEvent{});
        Step();
        ASSERT_TRUE(chest->IsOn());
        EXPECT_TRUE(Frozen());
        Step(Frames(1.5));
        ASSERT_EQ(chest->Rewards().size(), 3u);
        EXPECT_TRUE(Shown(chest->bonusSkillObjects[0]));
        EXPECT_TRUE(Shown(chest->bonusSkillObjects[1]));
        EXPECT_TRUE(Shown(&chest->getAllButton->GetEntity()));
        EXPECT_FALSE(Shown(&chest->getOneButton->GetEntity())) << "get one waits RewardedAdSkipTime";
        int skillRewards = 0;
        for (std::size_t i = 0; i < (all ? 3u : 1u); ++i)
            skillRewards += chest->Rewards()[i].IsCoins() ? 0 : 1;
        if (all) {
            Tap(chest->getAllButton);  // the null back-end: watched at once
        } else {
            Step(Frames(RemoteManager::RewardedAdSkipTime) + 1);
            Tap(chest->getOneButton);
        }
        EXPECT_FALSE(chest->IsOn());
        EXPECT_FALSE(Frozen());
        EXPECT_EQ(OwnedLevels(), levels + skillRewards);
        if (skillRewards < (all ? 3 : 1)) {
            EXPECT_GT(Hero().Coins(), coinsBefore) << "coin rewards pay";
        }
        Step(3);
    }
    EXPECT_GE(Hero().Coins(), coins);
}

}  // namespace
}  // namespace vesk::test
