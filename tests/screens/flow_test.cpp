#include "screens_fixture.h"

#include "gameplay/skill_info.h"

namespace vesk::test {
namespace {

// A run begins frozen; the first touch opens the starting choice with the hero's own options;
// a pick gives that skill and keeps the game frozen until the next touch.
TEST_F(ScreensTest, StartingChoiceThenATouchStartsTime) {
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(flow->WaitingForTouch());
    EXPECT_FALSE(OffersOpen());
    Step();
    const double start = Time::GameTime();
    Step(30);
    EXPECT_EQ(Time::GameTime(), start) << "nothing runs before the first touch";

    // The first touch lands where an offer button is about to appear: it opens the screen and
    // must not pick the offer under the finger when lifted.
    TapAt(Centre(*OfferButton(0)));
    ASSERT_TRUE(OffersOpen());
    EXPECT_TRUE(Shown(flow->startingSkillTitle));
    EXPECT_TRUE(Hero().ActiveSkillInfoMapping().empty()) << "the opening touch picked an offer";
    std::vector<const SkillInfo*> shown;
    for (UIUpgradeButton* b : offers->Buttons)
        if (Shown(&b->GetEntity())) {
            shown.push_back(b->UpgradeSkillData.ActiveSkillInfo);
            EXPECT_EQ(b->UpgradeSkillData.PassiveSkillInfo, nullptr);
            EXPECT_EQ(b->levelText->Text, "等级1");
        }
    const auto& options = Hero().StartingSkillOptions;
    ASSERT_EQ(shown.size(), options.size());
    for (const SkillInfo* s : shown) EXPECT_NE(std::find(options.begin(), options.end(), s), options.end());

    const SkillInfo* picked = offers->Buttons[1]->UpgradeSkillData.ActiveSkillInfo;
    Tap(OfferButton(1));
    EXPECT_FALSE(OffersOpen());
    ASSERT_EQ(Hero().ActiveSkillInfoMapping().size(), 1u);
    EXPECT_EQ(Hero().ActiveSkillInfoMapping()[0].first, picked);
    EXPECT_FALSE(Shown(flow->startingSkillTitle));
    Step(10);
    EXPECT_TRUE(Frozen()) << "frozen after the choice until a touch";
    EXPECT_TRUE(flow->WaitingForTouch());

    TapAt(Empty());
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(flow->WaitingForTouch());
    Step(30);
    EXPECT_GT(Time::GameTime(), 0.9);
    // A second choice never comes by touching again.
    TapAt(Empty());
    EXPECT_FALSE(OffersOpen());
}

// Level-ups queue: each opens the offer screen 1.5 s of game time after it, one at a time, the
// next one as soon as the previous choice is made; the level text shows the new level.
TEST_F(ScreensTest, QueuedLevelUpsOpenOneAtATimeAfterTheirDelay) {
    StartRun();
    const int levelsBefore = OwnedLevels();
    const int level = Hero().Level();
    QueueLevelUps(3);
    Step(Frames(UIManager::kLevelUpDelay) - 2);
    EXPECT_FALSE(OffersOpen()) << "opened before its 1.5 s";
    Step(3);
    ASSERT_TRUE(OffersOpen());
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Shown(flow->levelUpEntity));
    EXPECT_FALSE(Shown(flow->startingSkillTitle));
    EXPECT_EQ(flow->levelUpText->Text, std::to_string(level + 2));
    EXPECT_EQ(flow->PendingLevelUps(), 2);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(OffersOpen());
        Tap(OfferButton(0));
        EXPECT_EQ(OwnedLevels(), levelsBefore + i + 1) << "one upgrade per choice";
        EXPECT_EQ(flow->PendingLevelUps(), std::max(0, 1 - i));
        if (i < 2) {
            EXPECT_EQ(flow->levelUpText->Text, std::to_string(level + 3 + i));
        }
    }
    EXPECT_FALSE(OffersOpen());
    EXPECT_FALSE(Shown(flow->levelUpEntity));
    EXPECT_TRUE(Frozen()) << "frozen after the last choice until a touch";
    TapAt(Empty());
    EXPECT_FALSE(Frozen());
}

// A level-up whose hero is dead by its turn opens nothing; the delay is game time, so it waits
// out a pause.
TEST_F(ScreensTest, LevelUpDelayIsGameTimeAndADeadHerosLevelUpIsDropped) {
    StartRun();
    QueueLevelUps(1);
    Step(10);
    Tap(hud->pauseButton->GetComponent<UiButton>());
    ASSERT_TRUE(flow->pauseMenu->IsOn());
    Step(Frames(3));
    EXPECT_FALSE(OffersOpen()) << "the level-up delay ran while paused";
    Tap(flow->pauseMenu->continueButton);
    Step(Frames(UIManager::kLevelUpDelay));
    EXPECT_TRUE(OffersOpen());
    Tap(OfferButton(0));
    TapAt(Empty());

    QueueLevelUps(1);
    Step();
    RemoteManager::ReviveCount = 0;  // straight to the failure screen
    Kill();
    Step(Frames(UIManager::kLevelUpDelay) + 2);
    EXPECT_FALSE(OffersOpen());
    EXPECT_EQ(flow->PendingLevelUps(), 0);
}

}  // namespace
}  // namespace vesk::test
