// The world's entity lists and their listeners, the manual physics step and projectile sweep,
// and the visible region computed from the main camera.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "run/visible_region_calculator.h"
#include "run/world.h"
#include "run_fixture.h"

namespace vesk::test {
namespace {

/// Writes what it hears; for drops also whether the drop was still in the world's list.
class JournalWorldListener final : public IWorldListener {
public:
    explicit JournalWorldListener(World& w) : _w(&w) {}
    std::vector<std::string> Journal;
    void OnEnemyDestroyed(EnemyScript& e) override { Journal.push_back("enemy:" + e.GetEntity().Name()); }
    void OnProjectileDestroyed(Projectile& p) override {
        Journal.push_back(std::string("projectile:") + (p.GetEntity().ActiveSelf() ? "active" : "released"));
    }
    void BeforeDropDestroyed(XpDropScript& d) override {
        const auto& gems = _w->Gems();
        bool listed = false;
        for (int i = 0; i < gems.Count(); ++i) listed |= gems[i] == &d;
        Journal.push_back(std::string("drop:") + (listed ? "listed" : "gone"));
    }

private:
    World* _w;
};

class WorldTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        world = std::make_unique<World>();
        listener = std::make_unique<JournalWorldListener>(*world);
        world->Listeners.push_back(listener.get());
        enemyT = MakeTemplate<EnemyScript>("bat");
        dropT = MakeTemplate<XpDropScript>("gem");
        projT = MakeTemplate<Projectile>("knife");
    }
    void TearDown() override {
        world.reset();
        RunTest::TearDown();
    }
    const glm::quat id{1, 0, 0, 0};
    std::unique_ptr<World> world;
    std::unique_ptr<JournalWorldListener> listener;
    int enemyT = -1, dropT = -1, projT = -1;
};

TEST_F(WorldTest, CreateInitialisesAndDestroyTellsListenersOnce) {
    EnemyScript* a = world->CreateEnemy(enemyT, {1, 0, 2}, id);
    EnemyScript* b = world->CreateEnemy(enemyT, {3, 0, 4}, id);
    EXPECT_EQ(a->InitWorld, world.get());
    EXPECT_EQ(a->OnInitCount, 1);
    EXPECT_EQ(a->Position(), glm::vec3(1, 0, 2));
    ASSERT_EQ(world->Enemies().Count(), 2);

    world->DestroyEnemy(a);
    world->DestroyEnemy(a);  // already gone: no second release, no second notice
    EXPECT_EQ(listener->Journal, std::vector<std::string>{"enemy:bat"});
    EXPECT_EQ(world->Enemies().Count(), 1);
    EXPECT_EQ(world->Enemies()[0], b);  // swap-removed
    EXPECT_EQ(Factory().GetStatistics().Free, 1);
    EXPECT_FALSE(a->GetEntity().ActiveSelf());

    // The next enemy reuses the released one and is initialised again.
    EnemyScript* c = world->CreateEnemy(enemyT, {0, 0, 0}, id);
    EXPECT_EQ(c, a);
    EXPECT_EQ(c->InitCount, 2);
    EXPECT_EQ(c->OnInitCount, 2);
}

TEST_F(WorldTest, DropListenersHearBeforeTheDropLeavesTheList) {
    XpDropScript* d = world->CreateGem(dropT, {0, 0, 0}, id);
    EXPECT_EQ(d->OnInitCount, 1);
    world->DestroyGem(d);
    world->DestroyGem(d);  // no longer listed: heard again, but not released again
    EXPECT_EQ(listener->Journal, (std::vector<std::string>{"drop:listed", "drop:gone"}));
    EXPECT_EQ(world->Gems().Count(), 0);
    EXPECT_EQ(Factory().GetStatistics().Free, 1);
}

TEST_F(WorldTest, UpdateStepsPhysicsOnlyForPositiveTimeAndSweepsProjectiles) {
    Projectile* p[4];
    for (Projectile*& x : p) x = world->CreateProjectile(projT, {0, 0, 0}, id);
    p[1]->Alive = false;
    p[3]->Alive = false;  // two expire in the same frame
    const auto steps = world->Physics().StepCount();
    world->Update(0.0f);
    EXPECT_EQ(world->Physics().StepCount(), steps);  // paused: no physics step
    EXPECT_EQ(world->Projectiles().Count(), 2);
    EXPECT_EQ(listener->Journal, (std::vector<std::string>{"projectile:released", "projectile:released"}));
    // Each survivor updated exactly once; the one moved into a freed slot was not visited twice.
    EXPECT_EQ(p[0]->Updates, 1);
    EXPECT_EQ(p[2]->Updates, 1);
    EXPECT_EQ(p[0]->LastDt, 0.0f);

    world->Update(1.0f / 30);
    EXPECT_EQ(world->Physics().StepCount(), steps + 1);
    EXPECT_EQ(p[0]->Updates, 2);
    EXPECT_THROW(world->DestroyProjectileAtIndex(5), IndexOutOfRangeError);
}

class VisibleRegionTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        Screen::SetSize(320, 180);
    }
    Camera& MakeCamera(const glm::vec3& pos, const glm::vec3& lookAt) {
        Entity& e = S().CreateEntity("camera");
        e.GetTransform().SetPosition(pos);
        e.GetTransform().LookAt(lookAt, {0, 0, 1});
        Camera& c = e.AddComponent<Camera>();
        c.IsMain = true;
        return c;
    }
};

TEST_F(VisibleRegionTest, StraightDownGivesARectangleAroundThePlayer) {
    const glm::vec3 player(5, 0, -3);
    MakeCamera(player + glm::vec3(0, 40, 0), player);
    VisibleRegionCalculator calc;
    calc.UpdateVisibleRegion(player);
    const Quad q = calc.GetVisibleRegion();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i].y, 0.0f, 1e-3f);
    // Lower left, lower right, upper right, upper left: a rectangle centred on the player.
    EXPECT_NEAR(q.V0.x, q.V3.x, 1e-3f);
    EXPECT_NEAR(q.V1.x, q.V2.x, 1e-3f);
    EXPECT_NEAR(q.V0.z, q.V1.z, 1e-3f);
    EXPECT_NEAR(q.V2.z, q.V3.z, 1e-3f);
    EXPECT_LT(q.V0.x, q.V1.x);
    EXPECT_LT(q.V0.z, q.V3.z);
    const glm::vec3 centre = (q.V0 + q.V2) * 0.5f;
    EXPECT_NEAR(glm::length(centre - player), 0.0f, 1e-3f);
    // 16:9 screen: the region is wider than deep by the same ratio.
    EXPECT_NEAR((q.V1.x - q.V0.x) / (q.V3.z - q.V0.z), 320.0f / 180.0f, 1e-3f);
    EXPECT_NEAR(calc.FurthestFrustumCornerDistanceFromPlayer(), glm::length(q.V2 - q.V0) * 0.5f, 1e-3f);
}

TEST_F(VisibleRegionTest, TiltedCameraSeesFurtherAheadAndNeedsACamera) {
    VisibleRegionCalculator calc;
    EXPECT_THROW(calc.UpdateVisibleRegion({0, 0, 0}), NullReferenceError);
    MakeCamera({0, 30, -20}, {0, 0, 0});
    calc.UpdateVisibleRegion({0, 0, 0});
    const Quad q = calc.GetVisibleRegion();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i].y, 0.0f, 1e-3f);
    // The upper edge lies further from the camera than the lower one, so it is wider.
    EXPECT_GT(q.V2.x - q.V3.x, q.V1.x - q.V0.x);
    EXPECT_GT(q.V3.z, q.V0.z);
    float furthest = 0;
    for (int i = 0; i < 4; ++i) furthest = std::max(furthest, glm::length(q[i]));
    EXPECT_FLOAT_EQ(calc.FurthestFrustumCornerDistanceFromPlayer(), furthest);
}

}  // namespace
}  // namespace vesk::test
