// The run summary's skill lists: every active skill the hero holds and every passive it took, with
// the levels a player sees (from 1), in the order it took them; raising a passive changes the
// state hash.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../characters/fake_skills.h"
#include "characters/passive_skill_info.h"
#include "game/run_recorder.h"
#include "run_controller_fixture.h"

namespace vesk::test {
namespace {

TEST_F(RunControllerTest, TheSummaryListsEverySkillAndPassiveWithItsLevel) {
    StartRun();
    PlayerScript& hero = *game->Player();
    hero.RemoveSkills();
    Entity& defs = engine.ActiveScene().CreateEntity("skills");
    RecordingSkillInfo& a = defs.AddComponent<RecordingSkillInfo>();
    RecordingSkillInfo& b = defs.AddComponent<RecordingSkillInfo>();
    a.Name = "Alpha";
    b.Name = "Beta";
    a.levels = b.levels = 4;
    PassiveSkillInfo& p = defs.AddComponent<PassiveSkillInfo>();
    PassiveSkillInfo& q = defs.AddComponent<PassiveSkillInfo>();
    p.Name = "Might";
    q.Name = "Haste";
    p.ValuePerLevel = q.ValuePerLevel = {0.1f, 0.2f, 0.3f};
    for (SkillInfo* s : {&b, &a, &b, &b}) ASSERT_TRUE(hero.AddOrUpgradeSkill(*s));
    for (PassiveSkillInfo* s : {&q, &p, &q}) ASSERT_TRUE(hero.AddOrUpgradeSkill(*s));
    RunRecorder& recorder = engine.ActiveScene().CreateEntity("recorder").AddComponent<RunRecorder>();
    Step();

    RunSummary summary;
    recorder.Fill(summary);
    const nlohmann::json j = nlohmann::json::parse(summary.ToJson());
    EXPECT_EQ(j.at("skills"),
              nlohmann::json::parse(R"([{"name": "Beta", "level": 3}, {"name": "Alpha", "level": 1}])"));
    // Haste was raised after Might was taken; it keeps its place as the first one taken.
    EXPECT_EQ(j.at("passives"),
              nlohmann::json::parse(R"([{"name": "Haste", "level": 2}, {"name": "Might", "level": 1}])"));

    const std::uint64_t before = RunRecorder::StateHash(*game);
    ASSERT_TRUE(hero.AddOrUpgradeSkill(p));
    EXPECT_NE(RunRecorder::StateHash(*game), before);
}

}  // namespace
}  // namespace vesk::test
