// Pooled entities are cloned inactive before play; the first time they become active must not
// allocate, and until then the world must not see them.
#include <cmath>

#include "physics_fixture.h"
#include "platform/base/alloc_counter.h"

namespace vesk::test {
namespace {

class FirstActivationTest : public PhysicsTest {
protected:
    struct Pool {
        Entity* Parent = nullptr;
        std::vector<Entity*> Clones;
    };

    /// A template in the shape of the game's enemies (a dynamic body with a solid sphere and a
    /// trigger child that follows it) or drops (a trigger moved by its transform).
    Entity& MakeTemplate(bool enemy) {
        Entity& t = S().CreateEntity(enemy ? "enemy" : "drop");
        t.SetActive(false);
        if (enemy) {
            t.SetLayer(Enemy);
            t.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::LockRotation);
            t.AddComponent<SphereCollider>(0.5f);
            Entity& sense = S().CreateEntity("sense", &t.GetTransform());
            sense.SetLayer(Enemy);
            sense.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
        } else {
            t.SetLayer(Projectile);
            t.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
        }
        return t;
    }

    /// Clones made the way the entity factory prewarms: under an inactive parent, so that they
    /// wake inactive, then taken out of it.
    Pool Prewarm(const Entity& source, int count) {
        Pool pool;
        pool.Parent = &S().CreateEntity(source.Name() + "_Pool");
        pool.Parent->SetActive(false);
        for (int i = 0; i < count; ++i) {
            Entity& c = S().Instantiate(source, &pool.Parent->GetTransform());
            c.SetActive(false);
            c.GetTransform().SetParent(nullptr, true);
            pool.Clones.push_back(&c);
        }
        return pool;
    }

    static void Place(Entity& e, int i, float y) {
        e.GetTransform().SetPosition({(i % 20) * 2.0f - 19.0f, y, (i / 20) * 2.0f - 10.0f});
    }
};

TEST_F(FirstActivationTest, ClonesAreUnseenUntilActiveAndTheirFirstActivationAllocatesNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "operator new is not counted in this build";
    MakeGround(200.0f);
    Entity& enemyTemplate = MakeTemplate(true);
    Entity& dropTemplate = MakeTemplate(false);
    // A fight already going on: a wave of bodies that arrived at once (which grows the scene's
    // list of components to start), left and came back.
    std::vector<Entity*> crowd;
    for (int i = 0; i < 150; ++i) {
        Entity& e = S().CreateEntity("crowd");
        e.SetActive(false);
        e.SetLayer(Enemy);
        e.GetTransform().SetPosition({(i % 10) * 1.5f + 40.0f, 0.5f, (i / 10) * 1.5f});
        e.AddComponent<Rigidbody>();
        e.AddComponent<SphereCollider>(0.5f);
        crowd.push_back(&e);
    }
    Pool enemies = Prewarm(enemyTemplate, 40);
    Pool drops = Prewarm(dropTemplate, 40);
    std::vector<Collider*> found(512);
    auto frame = [&] {
        Step();
        World().OverlapSphere({0, 0.5f, 0}, 60.0f, PhysicsWorld::kAllLayers, found.data(), 512);
    };
    for (int i = 0; i < 30; ++i) {
        if (i == 0 || i == 12)
            for (Entity* e : crowd) e->SetActive(true);
        if (i == 10)
            for (Entity* e : crowd) e->SetActive(false);
        frame();
    }
    const int simulated = World().SimulatedCount();
    // Inactive clones take part in nothing.
    EXPECT_EQ(simulated, 1 + 150);
    EXPECT_EQ(World().OverlapSphere({0, 0.5f, 0}, 200.0f, PhysicsWorld::kAllLayers, found.data(), 512),
              1 + 150);

    // A wave arrives: every clone wakes in the same frame.
    AllocScope scope;
    for (int i = 0; i < 40; ++i) {
        Place(*enemies.Clones[static_cast<std::size_t>(i)], i, 0.5f);
        enemies.Clones[static_cast<std::size_t>(i)]->SetActive(true);
        Place(*drops.Clones[static_cast<std::size_t>(i)], i, 0.3f);
        drops.Clones[static_cast<std::size_t>(i)]->SetActive(true);
    }
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(scope.Delta(), 0u);

    // They are in the world now: each enemy with its follower, each drop on its own.
    EXPECT_EQ(World().SimulatedCount(), simulated + 40 * 2 + 40);
    for (Entity* e : enemies.Clones) {
        EXPECT_NEAR(e->GetTransform().Position().y, 0.5f, 0.05f) << "resting on the ground";
        EXPECT_EQ(e->GetComponent<Collider>()->AttachedRigidbody(), e->GetComponent<Rigidbody>());
    }
    Collider* hit[8];
    const int n = World().OverlapSphere({-19.0f, 0.3f, -10.0f}, 0.1f, 1u << Projectile, hit, 8);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(&hit[0]->GetEntity(), drops.Clones[0]);
}

// A clone made and destroyed without ever being active leaves nothing behind in the world; one
// whose size changes while inactive enters with its new size.
TEST_F(FirstActivationTest, ClonesThatNeverEnteredAreDestroyedCleanlyAndEnterWithTheirLatestShape) {
    MakeGround(50.0f);
    Entity& dropTemplate = MakeTemplate(false);
    Pool drops = Prewarm(dropTemplate, 3);
    S().DestroyImmediate(*drops.Clones[0]);
    Entity& grown = *drops.Clones[1];
    grown.GetComponent<SphereCollider>()->SetRadius(2.0f);
    grown.GetTransform().SetLocalScale(glm::vec3(2.0f));
    grown.GetTransform().SetPosition({0, 0.3f, 0});
    Step();
    grown.SetActive(true);
    Step();
    EXPECT_EQ(World().SimulatedCount(), 2);
    Collider* hit[4];
    // Radius 2 scaled by 2: reaches x = 3.9, which the template's 0.3 would not.
    ASSERT_EQ(World().OverlapSphere({3.9f, 0.3f, 0}, 0.05f, 1u << Projectile, hit, 4), 1);
    EXPECT_EQ(&hit[0]->GetEntity(), &grown);
    S().DestroyImmediate(*drops.Clones[2]);
    S().DestroyImmediate(grown);
    Step();
    EXPECT_EQ(World().SimulatedCount(), 1);
}

}  // namespace
}  // namespace vesk::test
