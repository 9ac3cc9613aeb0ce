// The shipped hero's offers: the skill repository names the very definitions the hero owns (not
// copies, which would let the hero learn a second magic wand as a new skill), and a hero holding
// a skill is offered its next level, never that skill again as new.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "characters/passive_skill_info.h"
#include "characters/player_script.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "gameplay/skill_info.h"
#include "platform/base/random.h"
#include "platform/scene/engine.h"
#include "skills/skill_repository.h"
#include "skills/upgrade_offers.h"

namespace vesk {
namespace {

TEST(ShippedOffersTest, TheRepositoryOffersTheHerosOwnDefinitions) {
    Random::Engine().Seed(4);
    Engine engine;
    LoadGameContent(VESK_ASSETS_DIR, engine);
    RegisterGameScenes(engine, RunSceneOptions{});
    engine.LoadScene(0);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    const GameManager* game = engine.ActiveScene().FindComponent<GameManager>();
    ASSERT_TRUE(game && game->Player());
    PlayerScript& hero = *game->Player();
    const SkillRepository* repository = engine.ActiveScene().FindComponent<SkillRepository>();
    ASSERT_NE(repository, nullptr);
    ASSERT_GE(repository->SkillInfos.size(), 3u);
    ASSERT_GE(repository->PassiveSkillInfos.size(), 1u);

    const std::set<const SkillInfo*> offered(repository->SkillInfos.begin(), repository->SkillInfos.end());
    for (const SkillInfo* option : hero.StartingSkillOptions)
        EXPECT_TRUE(offered.count(option)) << option->Name;
    std::vector<SkillInfo*> onHero;
    hero.GetEntity().GetComponentsInChildren(onHero, true);
    const std::set<const SkillInfo*> heroDefinitions(onHero.begin(), onHero.end());
    for (const SkillInfo* info : repository->SkillInfos)
        EXPECT_TRUE(heroDefinitions.count(info)) << info->Name;
    for (const PassiveSkillInfo* info : repository->PassiveSkillInfos) {
        EXPECT_GE(info->MaxLevel(), 0) << info->Name;
        EXPECT_FALSE(info->UIIcon.empty()) << info->Name;
    }

    hero.RemoveSkills();
    ASSERT_TRUE(hero.AddOrUpgradeSkill(*hero.StartingSkillOptions.front()));
    int upgrades = 0;
    for (const UpgradeSkillData& o : UpgradeOffers::GetUpgradeSkills(hero, repository)) {
        if (o.SkillName != hero.StartingSkillOptions.front()->Name) continue;
        ++upgrades;
        EXPECT_EQ(o.Level, 1);
    }
    EXPECT_EQ(upgrades, 1);
}

}  // namespace
}  // namespace vesk
