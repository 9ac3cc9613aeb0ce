// Run-level rules: one run per scene load, and the autoplay pilot's choices of skill and direction.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "../characters/fake_skills.h"
#include "characters/passive_skill_info.h"
#include "game/autoplay_pilot.h"
#include "run_controller_fixture.h"
#include "skills/skill_repository.h"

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

TEST(AutoplayPilotChoice, NewActivesFirstThenTheLeastRaisedActiveThenPassives) {
    RecordingSkillInfo a, b;
    PassiveSkillInfo p, q;
    struct Case {
        std::vector<OfferCandidate> offers;
        int expected;
    };
    const std::vector<Case> cases = {
        {{{&a, nullptr, 2}, {nullptr, &p, 0}, {&b, nullptr, 0}}, 2},  // the new active
        {{{nullptr, &p, 0}, {&a, nullptr, 3}, {&b, nullptr, 1}}, 2},  // the least raised active
        {{{nullptr, &p, 2}, {nullptr, &q, 0}}, 1},                    // the least raised passive
        {{{nullptr, &p, 1}, {nullptr, &q, 1}}, 0},                    // a tie goes to the first drawn
        {{}, -1},                                                     // the coin offer stands in
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AutoplayPilot::ChooseOffer(cases[i].offers), cases[i].expected);
    }
}

TEST_F(RunControllerTest, ThePilotTakesADrawnOfferAndOpensChestsForOwnedSkillsOnly) {
    StartRun();
    PlayerScript& hero = *game->Player();
    hero.RemoveSkills();
    Entity& defs = engine.ActiveScene().CreateEntity("skills");
    RecordingSkillInfo& a = defs.AddComponent<RecordingSkillInfo>();
    RecordingSkillInfo& b = defs.AddComponent<RecordingSkillInfo>();
    a.levels = 3;
    b.levels = 5;
    SkillRepository* repository = engine.ActiveScene().FindComponent<SkillRepository>();
    if (!repository) repository = &defs.AddComponent<SkillRepository>();
    repository->SkillInfos = {&a, &b};
    repository->PassiveSkillInfos.clear();
    hero.MaxActiveSkillCount = 2;

    struct Selected : IEventListener {
        std::vector<const UpgradeSkillData*> seen;
        void OnSkillSelected(const SkillSelectedEvent& e) override { seen.push_back(e.upgradeSkillData); }
    } selected;
    game->EventHandler->AddListener(&selected);
    OfferBuffers keep;
    // Two level-ups in one frame: both offers are still whole when their events arrive.
    ASSERT_TRUE(AutoplayPilot::TakeOffer(hero, nullptr, 2, game->EventHandler, keep));
    ASSERT_TRUE(AutoplayPilot::TakeOffer(hero, nullptr, 2, game->EventHandler, keep));
    EXPECT_EQ(hero.ActiveSkillInfoMapping().size(), 2u);  // new actives before anything else
    Step();
    ASSERT_EQ(selected.seen.size(), 2u);
    EXPECT_NE(selected.seen[0]->ActiveSkillInfo, selected.seen[1]->ActiveSkillInfo);
    game->EventHandler->RemoveListener(&selected);

    // a (top level 2) at 1 has room for one more level; b (top 4) at 0 for four. Chests only raise
    // those, a at most once, and never hand out coins while b has room.
    ASSERT_TRUE(hero.AddOrUpgradeSkill(a));
    for (int chest = 0; chest < 4; ++chest) {
        const SkillInfos got = AutoplayPilot::OpenChest(hero, keep);
        EXPECT_FALSE(got.IsCoins());
    }
    int levels = 0;
    for (const auto& [info, skill] : hero.ActiveSkillInfoMapping()) {
        EXPECT_LE(skill->Level(), info->MaxLevel());
        levels += skill->Level();
    }
    EXPECT_EQ(levels, 1 + 4);
}

TEST_F(RunControllerTest, ThePilotAnswersLevelUpsAndChestsAsTheyArrive) {
    StartRun();
    PlayerScript& hero = *game->Player();
    hero.RemoveSkills();
    Entity& defs = engine.ActiveScene().CreateEntity("skills");
    RecordingSkillInfo& a = defs.AddComponent<RecordingSkillInfo>();
    a.levels = 4;
    SkillRepository& repository = defs.AddComponent<SkillRepository>();
    repository.SkillInfos = {&a};
    hero.StartingSkillOptions = {&a};
    AutoplayPilot& pilot = engine.ActiveScene().CreateEntity("pilot").AddComponent<AutoplayPilot>();
    pilot.Manager = game;
    Step();

    ASSERT_TRUE(pilot.TakeStartingSkill(hero));
    ASSERT_EQ(hero.ActiveSkillInfoMapping().size(), 1u);
    game->EventHandler->AddEvent(LevelUpEvent(&hero, 1));
    game->EventHandler->AddEvent(SkillChestCollectedEvent{});
    Step();
    EXPECT_EQ(pilot.SkillsTaken(), 2);
    EXPECT_EQ(pilot.ChestsOpened(), 1);
    EXPECT_EQ(hero.ActiveSkillInfoMapping().front().second->Level(), 2);  // one from each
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
