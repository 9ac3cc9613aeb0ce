// The world's circle queries through the physics overlap, the collider buffer growth and the
// nearest living enemy.
#include <string>

#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/layers.h"
#include "run/run_fixture.h"
#include "run/world.h"

namespace vesk::test {
namespace {

// Fixture with a fresh World per test and two templates: an enemy with a 0.5 sphere and a drop
// with a 0.25 sphere on the drop layer. Tests spawn from them by template id.
class QueryManagerTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // The layer table is global, so a copy is kept here and written back in TearDown, whatever
        // the test did to it.
        savedLayers = Layers::Current();
        dropLayer = Layers::Current().NameToLayer("Drop");
        // A negative index means the name was not found; stopping here keeps it out of SetLayer
        // below.
        ASSERT_GE(dropLayer, 0);
        world = std::make_unique<World>();
        Entity& e = TemplateStore::Current().Create("bat");
        e.AddComponent<EnemyScript>();
        e.AddComponent<SphereCollider>(0.5f);
        enemyT = e.TemplateId();
        Entity& d = TemplateStore::Current().Create("gem");
        d.SetLayer(dropLayer);
        d.AddComponent<XpDropScript>();
        d.AddComponent<SphereCollider>(0.25f);
        dropT = d.TemplateId();
    }
    void TearDown() override {
        // The world goes first, while the layers and the base fixture it was built on are still in
        // place.
        world.reset();
        Layers::Current() = savedLayers;
        RunTest::TearDown();
    }
    EnemyScript* Enemy(const glm::vec3& p) { return world->CreateEnemy(enemyT, p, glm::quat(1, 0, 0, 0)); }
    QueryManager& Q() { return world->GetQueryManager(); }

    Layers savedLayers;
    int dropLayer = -1;
    std::unique_ptr<World> world;
    int enemyT = -1, dropT = -1;
};

// All three queries use the same circle of radius 3, so the different counts come from the
// filtering alone and not from the geometry.
TEST_F(QueryManagerTest, CircleQueriesFilterByKindLayerAndLife) {
    EnemyScript* nearLiving = Enemy({1, 0, 0});
    EnemyScript* nearDead = Enemy({-1, 0, 0});
    Enemy({20, 0, 0});  // outside
    // Only the flag is set, so the body stays in the world: the enemy query must drop it, while
    // the collider query still counts it.
    nearDead->Dead = true;
    world->CreateGem(dropT, {0, 0, 1}, glm::quat(1, 0, 0, 0));
    // A collider on the drop layer without a drop, and an enemy collider on another layer.
    Entity& stray = S().CreateEntity("stray");
    stray.SetLayer(dropLayer);
    stray.AddComponent<SphereCollider>(0.5f);

    {
        QueryResult<EnemyScript*>::Use r(Q().GetEnemiesInCircle({0, 0, 0}, 3.0f));
        ASSERT_EQ(r->Entities()->Count(), 1);
        EXPECT_EQ((*r->Entities())[0], nearLiving);
    }
    {
        QueryResult<XpDropScript*>::Use r(Q().GetDropsInCircle({0, 0, 0}, 3.0f));
        // The stray shares the gem's layer and lies in the circle, so a filter by layer alone
        // would give 2.
        ASSERT_EQ(r->Entities()->Count(), 1);
        EXPECT_EQ((*r->Entities())[0]->GetEntity().Name(), "gem");
    }
    {
        QueryResult<Collider*>::Use r(Q().GetCollidersInCircle({0, 0, 0}, 3.0f));
        EXPECT_EQ(r->Entities()->Count(), 4);  // two enemies, the gem, the stray
    }
}

TEST_F(QueryManagerTest, FiveResultsPerKindAreHeldAtOnceAndReused) {
    Enemy({0, 0, 0});
    QueryResult<EnemyScript*>* held[5];
    // Raw pointers without a Use wrapper: each result stays taken until Dispose is called on it.
    for (auto*& r : held) r = &Q().GetEnemiesInCircle({0, 0, 0}, 1.0f);
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) EXPECT_NE(held[i], held[j]);
    // With all five taken, a sixth request throws instead of handing out a result still in use.
    EXPECT_THROW(Q().GetEnemiesInCircle({0, 0, 0}, 1.0f), NotSupportedError);
    // Colliders are a separate kind.
    QueryResult<Collider*>::Use other(Q().GetCollidersInCircle({0, 0, 0}, 1.0f));
    // Slots 0, 1, 3 and 4 stay held, so the next query can only succeed by reusing this one.
    held[2]->Dispose();
    EXPECT_EQ(&Q().GetEnemiesInCircle({0, 0, 0}, 1.0f), held[2]);  // the first free one
}

// A completely full buffer cannot tell whether more colliders were hit, so the query that fills it
// doubles it for the one after.
TEST_F(QueryManagerTest, AFullColliderBufferDoublesForTheNextQuery) {
    EXPECT_EQ(Q().BufferLength(), 1000);
    // A grid of 40 by 25 at 0.1 spacing: the last one, i = 999, stands at (3.9, 0, 2.4), well
    // inside the radius of 50 used below.
    for (int i = 0; i < 1000; ++i) Enemy({(i % 40) * 0.1f, 0, (i / 40) * 0.1f});
    {
        QueryResult<EnemyScript*>::Use r(Q().GetEnemiesInCircle({2, 0, 1.2f}, 50.0f));
        EXPECT_EQ(r->Entities()->Count(), 1000);
    }
    EXPECT_EQ(Q().BufferLength(), 2000);
    Enemy({0, 0, 0});
    QueryResult<Collider*>::Use r(Q().GetCollidersInCircle({2, 0, 1.2f}, 50.0f));
    EXPECT_EQ(r->Entities()->Count(), 1001);  // nothing missed any more
    // 1001 hits leave room in 2000 slots, so there is no second doubling.
    EXPECT_EQ(Q().BufferLength(), 2000);
}

TEST_F(QueryManagerTest, NearestEnemySkipsTheDeadAndKeepsTheFirstOfEqualOnes) {
    // With no enemies the distance is infinite, so a test for "closer than some range" fails
    // without a null check.
    auto [none, inf] = Q().GetNearestEnemy({0, 0, 0});
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(std::isinf(inf));

    EnemyScript* dead = Enemy({0.5f, 0, 0});
    EnemyScript* first = Enemy({0, 0, 2});
    Enemy({2, 0, 0});  // same distance, later in the list
    // This one is straight above the query point: measured on the ground plane alone it would be
    // at distance 0 and win.
    Enemy({0, 3, 0});  // a full 3D distance counts
    // At 0.5 it is the closest of all, so counting the dead would return it instead of an enemy at
    // 2.
    dead->Dead = true;
    auto [best, d] = Q().GetNearestEnemy({0, 0, 0});
    EXPECT_EQ(best, first);
    EXPECT_FLOAT_EQ(d, 2.0f);
}

// The pools are shared beyond this world, so the test compares with counts taken beforehand and
// not with fixed totals.
TEST_F(QueryManagerTest, DestroyGivesEveryHitListBack) {
    auto& enemyLists = ObjectPoolGroup::Instance().GetPool<PooledList<EnemyScript*>>();
    auto& colliderLists = ObjectPoolGroup::Instance().GetPool<PooledList<Collider*>>();
    auto& dropLists = ObjectPoolGroup::Instance().GetPool<PooledList<XpDropScript*>>();
    const int enemies = enemyLists.LentCount(), colliders = colliderLists.LentCount(),
              drops = dropLists.LentCount();
    Q().Destroy();
    // Each of the five results per kind owns one pooled list, hence 5 fewer on loan.
    EXPECT_EQ(enemyLists.LentCount(), enemies - 5);
    EXPECT_EQ(colliderLists.LentCount(), colliders - 5);
    EXPECT_EQ(dropLists.LentCount(), drops - 5);
    EXPECT_THROW(Q().GetEnemiesInCircle({0, 0, 0}, 1.0f), NullReferenceError);
    // TearDown resets the pointer again, which does nothing once it is empty.
    world.reset();  // the manager's own end gives nothing back twice
    EXPECT_EQ(enemyLists.LentCount(), enemies - 5);
}

}  // namespace
}  // namespace vesk::test
