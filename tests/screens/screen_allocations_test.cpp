// The screens that open at every level-up write over what they kept from the last time: once
// warmed up, opening the offers, the rewarded extra upgrade and the collected-skill slots makes
// no heap allocation.
#include <gtest/gtest.h>

#include "platform/base/alloc_counter.h"
#include "screens_fixture.h"
#include "skills/skill_repository.h"

namespace vesk::test {
namespace {

TEST_F(ScreensTest, LevelUpScreensOpenWithoutAllocatingOnceWarm) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    StartRun();
    // A hero with a few skills, so that the offers mix new skills, upgrades with stat lines and
    // passives.
    for (int i = 0; i < 4; ++i) {
        QueueLevelUps(1);
        Step(Frames(UIManager::kLevelUpDelay) + 2);
        ASSERT_TRUE(OffersOpen());
        Tap(OfferButton(i % 3));
        TapAt(Empty());
        Step();
    }
    SkillRepository* repository = engine.ActiveScene().FindComponent<SkillRepository>(true);
    ASSERT_NE(repository, nullptr);
    auto openAll = [&] {
        offers->Show(repository, &Hero(), nullptr);
        for (UIUpgradeButton* b : offers->Buttons)
            if (b && b->GetEntity().ActiveSelf() && !b->UpgradeSkillData.IsMoneyOffer())
                hud->OpenRewardedUpgradePopUp(b->UpgradeSkillData);
        hud->SetCollectedSkills();
    };
    for (int i = 0; i < 60; ++i) openAll();  // every offer has been drawn into every button
    const AllocScope scope;
    for (int i = 0; i < 20; ++i) openAll();
    EXPECT_EQ(scope.Delta(), 0u);
}

}  // namespace
}  // namespace vesk::test
