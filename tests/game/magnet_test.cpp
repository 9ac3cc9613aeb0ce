// A magnet picked up in a run pulls in the experience lying within its range.
#include <gtest/gtest.h>

#include "run_controller_fixture.h"

namespace vesk::test {
namespace {

TEST_F(RunControllerTest, APickedUpMagnetPullsInDropsWithinItsRange) {
    StartRun();
    const int gem = MakeGemTemplate("gem");
    PlayerScript* hero = game->Player();
    ASSERT_NE(hero, nullptr);
    const glm::vec3 at = hero->Position();
    XpDropScript* near =
        game->World()->CreateGem<XpDropScript>(gem, at + glm::vec3(40, 0, 0), glm::quat(1, 0, 0, 0));
    XpDropScript* far =
        game->World()->CreateGem<XpDropScript>(gem, at + glm::vec3(0, 0, -80), glm::quat(1, 0, 0, 0));
    near->XpAmount = far->XpAmount = 1;
    Step(10);
    EXPECT_FALSE(near->FlyingToPlayer);  // far beyond the collection radius

    hero->OnDropCollected(DropType::Magnet, 50);
    Step(10);  // past the magnet's 0.2 s delay
    EXPECT_TRUE(near->FlyingToPlayer);
    EXPECT_FALSE(far->FlyingToPlayer);
    const int xp = hero->Xp;
    Step(120);
    EXPECT_EQ(game->World()->Gems().Count(), 1);  // only the far one is left
    EXPECT_EQ(hero->Xp, xp + 1);
}

}  // namespace
}  // namespace vesk::test
