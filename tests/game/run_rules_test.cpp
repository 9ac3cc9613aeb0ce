// Run-level rules: one run per scene load, and the autoplay pilot's choices of skill and direction.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "../characters/fake_skills.h"
#include "game/autoplay_pilot.h"
#include "run_controller_fixture.h"

namespace vesk::test {
namespace {

int SpawnManagersIn(Scene& s) {
    int n = 0;
    for (auto& e : s.Entities())
        if (e->GetComponent<SpawnManager>()) ++n;
    return n;
}

TEST_F(RunControllerTest, ASecondStartInTheSameSceneLoadStartsNoSecondRun) {
    StartRun();
    Scene& s = engine.ActiveScene();
    const int spawners = SpawnManagersIn(s);
    ASSERT_GE(spawners, 1);
    game->Player()->Xp = 3;
    game->StartGame(CharacterStats());
    Step();
    EXPECT_EQ(SpawnManagersIn(s), spawners);
    EXPECT_EQ(game->Player()->Xp, 3);
}

TEST_F(RunControllerTest, ThePilotTakesNewSkillsFirstThenRaisesTheLowestOne) {
    StartRun();
    PlayerScript& hero = *game->Player();
    Entity& defs = engine.ActiveScene().CreateEntity("skills");
    RecordingSkillInfo& a = defs.AddComponent<RecordingSkillInfo>();
    RecordingSkillInfo& b = defs.AddComponent<RecordingSkillInfo>();
    a.levels = b.levels = 3;
    hero.StartingSkillOptions = {&a, &b};
    hero.MaxActiveSkillCount = 2;

    EXPECT_EQ(AutoplayPilot::ChooseSkill(hero), &a);
    ASSERT_TRUE(AutoplayPilot::TakeSkill(hero));
    EXPECT_EQ(AutoplayPilot::ChooseSkill(hero), &b);  // not yet owned
    ASSERT_TRUE(AutoplayPilot::TakeSkill(hero));
    ASSERT_TRUE(hero.AddOrUpgradeSkill(a));  // a at level 1, b at 0
    EXPECT_EQ(AutoplayPilot::ChooseSkill(hero), &b);
    ASSERT_TRUE(hero.AddOrUpgradeSkill(b));
    ASSERT_TRUE(hero.AddOrUpgradeSkill(b));  // b at its top level 2, a at 1
    EXPECT_EQ(AutoplayPilot::ChooseSkill(hero), &a);
    ASSERT_TRUE(hero.AddOrUpgradeSkill(a));
    EXPECT_EQ(AutoplayPilot::ChooseSkill(hero), nullptr);  // everything at the top
}

TEST_F(RunControllerTest, ThePilotSteersAwayFromANearEnemyAndTowardsADrop) {
    StartRun();
    AutoplayPilot& pilot = engine.ActiveScene().CreateEntity("pilot").AddComponent<AutoplayPilot>();
    pilot.Manager = game;
    const glm::vec3 at = game->Player()->Position();
    const int grunt = MakeEnemyTemplate("grunt", false);
    EnemyScript& e = Spawn(grunt, at + glm::vec3(3, 0, 0));
    glm::vec2 dir = pilot.Steer();
    EXPECT_LT(dir.x, -0.8f) << dir.x << ", " << dir.y;  // straight away from it, give or take the wander
    game->World()->DestroyEnemy(&e);

    const int gem = MakeGemTemplate("gem");
    game->World()->CreateGem<XpDropScript>(gem, at + glm::vec3(0, 0, 20), glm::quat(1, 0, 0, 0));
    dir = pilot.Steer();
    EXPECT_GT(dir.y, 0.8f) << dir.x << ", " << dir.y;
}

}  // namespace
}  // namespace vesk::test
