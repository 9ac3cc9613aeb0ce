// The test-scene spawners: a world of their own once the animation data is settled, filled once with
// still enemies and drops around the origin.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "../characters/game_fixture.h"
#include "platform/base/log.h"
#include "platform/content/load_context.h"
#include "platform/content/template_loader.h"
#include "run/xp_drop_script.h"
#include "waves/create_at_start_test_spawner.h"
#include "waves/gameplay_components.h"
#include "waves/test_spawn_manager.h"

namespace vesk {
namespace {

// The fixture's own world is dropped in SetUp, so a world seen in a test can only be the
// manager's. SetUp also registers the Gem and Grunt templates, whose names the stored-field test
// refers to.
class TestSceneTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world.reset();  // the test spawn manager makes its own
        // A speed other than zero, so that the later check for 0 shows the spawner stilled the
        // enemies and did not just copy the template.
        MakeEnemyTemplate("Grunt", grunt).Speed = 7;
        Entity& t = TemplateStore::Current().Create("Gem");
        t.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
        t.AddComponent<XpDropScript>();
        gem = TemplateStore::Current().IdOf("Gem");
    }
    void TearDown() override {
        // The manager changes the target frame rate through a static setting that does not belong
        // to the scene, so it is put back here.
        Time::SetTargetFrameRate(30);
        GameFixture::TearDown();
    }
    int grunt = -1, gem = -1;
};

TEST_F(TestSceneTest, TheSpawnerFillsTheManagersWorldOnceWithStillEnemiesAndDrops) {
    Entity& e = scene->CreateEntity("test spawning");
    TestSpawnManager& manager = e.AddComponent<TestSpawnManager>();
    manager.AnimationBundlePath = "no/such/animation.bundle";
    CreateAtStartTestSpawner& spawner = e.AddComponent<CreateAtStartTestSpawner>();
    // The entry with id -1 asks for 3 drops that cannot be made: of the 10 asked for, exactly 7
    // gems must lie in the world.
    spawner.Drops = {{gem, 7}, {-1, 3}};
    spawner.Enemies = {{grunt, 5, false}};

    // The capture has to exist before the first step, or the message about the failed load could
    // be missed.
    LogCapture log;
    // The world comes some frames later, so this steps until it is there. The bound of 100 turns a
    // world that never comes into a failed assert instead of an endless loop.
    for (int i = 0; i < 100 && !manager.GetWorld(); ++i) Step();
    ASSERT_NE(manager.GetWorld(), nullptr);  // a failed load still ends in a world
    EXPECT_TRUE(log.Contains("animation data"));
    EXPECT_EQ(Time::TargetFrameRate(), TestSpawnManager::kTargetFrameRate);
    Step(2);
    World& w = *manager.GetWorld();
    ASSERT_TRUE(spawner.Placed());
    ASSERT_EQ(w.Enemies().Count(), 5);
    ASSERT_EQ(w.Gems().Count(), 7);
    for (int i = 0; i < w.Gems().Count(); ++i)
        EXPECT_LE(glm::length(w.Gems()[i]->GetTransform().Position()), 15.0f + 1e-4f);
    // Positions are kept by list index and later compared exactly. That works because the count
    // stays at 5 and none of these enemies may move at all.
    std::vector<glm::vec3> at;
    for (int i = 0; i < w.Enemies().Count(); ++i) {
        EnemyScript& enemy = *w.Enemies()[i];
        EXPECT_LE(glm::length(enemy.Position()), 15.0f + 1e-4f);
        EXPECT_EQ(enemy.AI(), nullptr);
        EXPECT_EQ(enemy.Speed, 0.0f);
        at.push_back(enemy.Position());
    }
    StepSeconds(1);
    EXPECT_EQ(w.Enemies().Count(), 5);  // placed once only
    for (int i = 0; i < w.Enemies().Count(); ++i)
        EXPECT_EQ(w.Enemies()[i]->Position(), at[static_cast<std::size_t>(i)]);
}

TEST_F(TestSceneTest, TheTestComponentsReadTheirStoredFields) {
    RegisterGameplayComponents();
    LoadContext ctx(TemplateStore::Current(), Layers::Current());
    ReadTemplateFile(ParseJson(R"({"templates": [{"name": "Bench", "components": [
        {"type": "TestSpawnManager", "AnimationBundlePath": "anim/enemies.bundle"},
        {"type": "CreateAtStartTestSpawner", "SpawnRadius": 40,
         "Drops": [{"DropTemplate": "Gem", "Count": 1000}],
         "Enemies": [{"EnemyTemplate": "Grunt", "Count": 500}]},
        {"type": "TestDamageOnEnable"}]}]})",
                               "bench.json"),
                     ctx);
    // The entries give their templates by name, so this has to run before the fields are compared
    // with the ids of Gem and Grunt.
    ctx.ResolveDeferred();
    const Entity& bench = TemplateStore::Current().Get(TemplateStore::Current().IdOf("Bench"));
    EXPECT_EQ(bench.GetComponent<TestSpawnManager>()->AnimationBundlePath, "anim/enemies.bundle");
    const CreateAtStartTestSpawner& s = *bench.GetComponent<CreateAtStartTestSpawner>();
    EXPECT_FLOAT_EQ(s.SpawnRadius, 40);
    ASSERT_EQ(s.Drops.size(), 1u);
    EXPECT_EQ(s.Drops[0].DropTemplate, gem);
    EXPECT_EQ(s.Drops[0].Count, 1000);
    ASSERT_EQ(s.Enemies.size(), 1u);
    EXPECT_EQ(s.Enemies[0].EnemyTemplate, grunt);
    EXPECT_EQ(s.Enemies[0].Count, 500);
}

}  // namespace
}  // namespace vesk
