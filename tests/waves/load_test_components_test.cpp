// The pool load tests of test scenes: enemies made and destroyed en masse each frame within a cap,
// and effects started each frame that go back to their pool by themselves.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "../characters/game_fixture.h"
#include "platform/content/load_context.h"
#include "platform/content/template_loader.h"
#include "waves/gameplay_components.h"
#include "waves/periodic_create_destroy.h"
#include "waves/periodic_create_destroy_particle.h"
#include "waves/test_spawn_manager.h"

namespace vesk {
namespace {

class LoadTestComponentsTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world.reset();  // the test spawn manager makes its own
        MakeEnemyTemplate("Grunt", grunt);
        MakeEnemyTemplate("Brute", brute);
    }
    void TearDown() override {
        Time::SetTargetFrameRate(30);
        GameFixture::TearDown();
    }
    int grunt = -1, brute = -1;
};

// Each kind is drawn in proportion to its count: u walks the running shares and the first entry
// whose share reaches u is made; nothing when no entry can be.
TEST_F(LoadTestComponentsTest, AKindIsDrawnInProportionToItsCount) {
    PeriodicCreateDestroy p;
    p.Enemies = {{grunt, 1, false}, {brute, 3, false}};
    struct Case {
        float u;
        int expected;  // template id, -1 none
    };
    const Case cases[] = {{0, grunt},     {0.25f, grunt}, {0.26f, brute},
                          {0.99f, brute}, {1, brute},     {1.01f, -1}};
    for (const Case& c : cases) {
        const SpawnEntry* e = p.Choose(c.u);
        EXPECT_EQ(e ? e->EnemyTemplate : -1, c.expected) << "u = " << c.u;
    }
    p.Enemies = {{grunt, 0, false}};
    EXPECT_EQ(p.Choose(0), nullptr);
    p.Enemies.clear();
    EXPECT_EQ(p.Choose(0.5f), nullptr);
}

// Once the spawn manager on the same entity has its world: each frame up to DespawnPerFrame
// enemies go, then new ones come on the disc until SpawnPerFrame were made or the cap is reached.
TEST_F(LoadTestComponentsTest, EnemiesAreMadeAndDestroyedEachFrameUnderTheCap) {
    Entity& e = scene->CreateEntity("load");
    TestSpawnManager& manager = e.AddComponent<TestSpawnManager>();
    PeriodicCreateDestroy& load = e.AddComponent<PeriodicCreateDestroy>();
    load.Enemies = {{grunt, 1, false}, {brute, 1, false}};
    load.SpawnPerFrame = 10;
    load.DespawnPerFrame = 3;
    load.MaxEnemyCount = 25;
    load.SpawnRadius = 6;
    for (int i = 0; i < 100 && !manager.GetWorld(); ++i) Step();
    ASSERT_NE(manager.GetWorld(), nullptr);
    World& w = *manager.GetWorld();
    const int first = w.Enemies().Count();
    ASSERT_GT(first, 0);
    ASSERT_LE(first, 10);
    // 10, 17, 24, then at the cap of 25 with 3 replaced each frame.
    for (int frame = 0; frame < 6; ++frame) Step();
    EXPECT_EQ(w.Enemies().Count(), 25);
    int grunts = 0;
    for (int i = 0; i < w.Enemies().Count(); ++i) {
        const EnemyScript& enemy = *w.Enemies()[i];
        EXPECT_LE(glm::length(enemy.Position()), 6.0f + 1e-4f);
        EXPECT_NEAR(enemy.Position().y, 0, 1e-4f);
        grunts += enemy.GetEntity().TemplateId() == grunt ? 1 : 0;
    }
    EXPECT_GT(grunts, 0);
    EXPECT_LT(grunts, 25);
}

TEST_F(LoadTestComponentsTest, EffectsStartEachFrameAndGoBackToTheirPool) {
    const int fx = MakeEffectTemplate("Puff");
    TemplateStore::Current().Get(fx).GetComponent<test::EffectMarker>()->lifetime = 0.1f;
    auto& load = scene->CreateEntity("load").AddComponent<PeriodicCreateDestroyParticle>();
    load.ParticleSystem = fx;
    load.SpawnPerFrame = 4;
    load.SpawnRadius = 5;
    Step(30);
    // Each lives 0.1 s (three or four frames) before it is handed back and reused.
    const int live = ActiveClones(fx);
    EXPECT_GE(live, 8);
    EXPECT_LE(live, 20);
    for (auto& ent : scene->Entities()) {
        if (ent->TemplateId() == fx && ent->ActiveInHierarchy()) {
            EXPECT_LE(glm::length(ent->GetTransform().Position()), 5.0f + 1e-4f);
        }
    }
    int made = 0;
    for (auto& ent : scene->Entities()) made += ent->TemplateId() == fx ? 1 : 0;
    EXPECT_LE(made, 24);  // reused, not made anew each frame
}

TEST_F(LoadTestComponentsTest, TheLoadTestsReadTheirStoredFields) {
    RegisterGameplayComponents();
    MakeEffectTemplate("Puff");
    LoadContext ctx(TemplateStore::Current(), Layers::Current());
    ReadTemplateFile(ParseJson(R"({"templates": [{"name": "Bench", "components": [
        {"type": "PeriodicCreateDestroy", "SpawnPerFrame": 20, "DespawnPerFrame": 5, "SpawnRadius": 30,
         "MaxEnemyCount": 800, "Enemies": [{"EnemyTemplate": "Brute", "Count": 2}]},
        {"type": "PeriodicCreateDestroyParticle", "SpawnPerFrame": 7, "SpawnRadius": 12,
         "ParticleSystem": "Puff"}]}]})",
                               "bench.json"),
                     ctx);
    ctx.ResolveDeferred();
    const Entity& bench = TemplateStore::Current().Get(TemplateStore::Current().IdOf("Bench"));
    const PeriodicCreateDestroy& p = *bench.GetComponent<PeriodicCreateDestroy>();
    EXPECT_EQ(p.SpawnPerFrame, 20);
    EXPECT_EQ(p.DespawnPerFrame, 5);
    EXPECT_FLOAT_EQ(p.SpawnRadius, 30);
    EXPECT_EQ(p.MaxEnemyCount, 800);
    ASSERT_EQ(p.Enemies.size(), 1u);
    EXPECT_EQ(p.Enemies[0].EnemyTemplate, brute);
    EXPECT_EQ(p.Enemies[0].Count, 2);
    const PeriodicCreateDestroyParticle& q = *bench.GetComponent<PeriodicCreateDestroyParticle>();
    EXPECT_EQ(q.SpawnPerFrame, 7);
    EXPECT_FLOAT_EQ(q.SpawnRadius, 12);
    EXPECT_EQ(q.ParticleSystem, TemplateStore::Current().IdOf("Puff"));
}

}  // namespace
}  // namespace vesk
