// Sphere overlaps and ray casts: layer masks, triggers, inactive colliders and buffer capacity.
#include <algorithm>
#include <functional>

#include "physics_fixture.h"
#include "platform/base/errors.h"

namespace vesk::test {
namespace {

// Pins down what sphere overlaps and ray casts report, working through a scene whose contents sit
// at known coordinates. The fixture lines up balls of radius 0.5 at x = 0, 2, 4, 6 and 8, so
// expected hits and distances follow from simple arithmetic. Queries write into a caller's buffer
// and return a count, and entries past that count may be left over from an earlier query. Later
// tests drop the row of balls: a parameterized one probes a single shape just inside and just
// outside its surface, and the last resizes colliders in place. Several tests depend on whether a
// step runs between a change and the query.
class QueryTest : public PhysicsTest {
protected:
    // Five colliders along x on three layers; one is a trigger, one sits on a body.
    void SetUp() override {
        // The base set-up has to run first, because it fills in the layer numbers that the array
        // below reads.
        PhysicsTest::SetUp();
        const int layers[] = {Enemy, Enemy, Player, Projectile, Enemy};
        for (int i = 0; i < 5; ++i) {
            // Only c1 gets a Rigidbody, so hits on it can be told from hits on the colliders
            // without one.
            Entity& e = MakeBall("c" + std::to_string(i), {i * 2.0f, 0, 0}, 0.5f, i == 1);
            e.SetLayer(layers[i]);
            // Without gravity c1 stays at its place when a test steps the world.
            if (i == 1) e.GetComponent<Rigidbody>()->SetUseGravity(false);
            things.push_back(&e);
        }
        things[3]->GetComponent<Collider>()->SetIsTrigger(true);
    }
    // Sorting lets tests compare sets of hits without depending on the order in which a query
    // reports them. Only the first n entries are read, so a count of 0 gives an empty list
    // whatever the buffer holds.
    std::vector<std::string> Names(Collider** found, int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back(found[i]->GetEntity().Name());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<Entity*> things;
    // Shared by the queries of a test, each one overwriting it from the front; 16 slots are more
    // than these scenes fill, so capacity does not cut a result short.
    Collider* found[16] = {};
};

// The large probe reaches from x = -0.6 to 8.6 and so touches all five balls, which leaves the
// mask and the trigger flag as the only reasons for a ball to be missing.
TEST_F(QueryTest, OverlapSphereFiltersByLayerMaskAndTriggers) {
    const auto& l = Layers::Current();
    const glm::vec3 mid(4, 0, 0);
    struct Case {
        std::uint32_t mask;
        bool triggers;
        std::vector<std::string> expected;
    } cases[] = {
        {PhysicsWorld::kAllLayers, true, {"c0", "c1", "c2", "c3", "c4"}},
        {l.GetMask({"Enemy"}), true, {"c0", "c1", "c4"}},
        {l.GetMask({"Player", "Projectile"}), true, {"c2", "c3"}},
        {PhysicsWorld::kAllLayers, false, {"c0", "c1", "c2", "c4"}},
        {l.GetMask({"Default"}), true, {}},
        {0u, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const int n = World().OverlapSphere(mid, 4.6f, c.mask, found, 16, c.triggers);
        EXPECT_EQ(Names(found, n), c.expected);
    }
    // Only what really overlaps: c2 at x = 4 reaches to 4.5, c3 starts at 5.5.
    EXPECT_EQ(Names(found, World().OverlapSphere({4.9f, 0, 0}, 0.45f, PhysicsWorld::kAllLayers, found, 16)),
              std::vector<std::string>{"c2"});
    EXPECT_EQ(World().OverlapSphere({4.9f, 0, 0}, 0.39f, PhysicsWorld::kAllLayers, found, 16),
              0);  // 0.01 apart
}

// The probe covers the whole row, so a buffer of two is filled with two different colliders and
// the rest are dropped; the test does not say which two. A capacity of 0 is valid and gives 0.
TEST_F(QueryTest, OverlapSphereStopsAtCapacityAndSkipsInactive) {
    Collider* small[2] = {};
    EXPECT_EQ(World().OverlapSphere({4, 0, 0}, 10, PhysicsWorld::kAllLayers, small, 2), 2);
    EXPECT_NE(small[0], small[1]);
    EXPECT_EQ(World().OverlapSphere({4, 0, 0}, 10, PhysicsWorld::kAllLayers, small, 0), 0);
    // Two ways of leaving the world are covered: c0 through its entity, c1 through its collider
    // alone. No step runs before the query, so both take effect at once, as does waking c0 again
    // below.
    things[0]->SetActive(false);
    things[1]->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Names(found, World().OverlapSphere({4, 0, 0}, 10, PhysicsWorld::kAllLayers, found, 16)),
              (std::vector<std::string>{"c2", "c3", "c4"}));
    things[0]->SetActive(true);
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 0.1f, PhysicsWorld::kAllLayers, found, 16), 1);
}

// The three child boxes belong to one body, yet a hit has to name the child that was touched. They
// are centred at x = 0, 1.5 and 3 with half width 0.5, at y = 10, out of reach of the fixture's
// row.
TEST_F(QueryTest, OverlapSphereReportsEachColliderOfACompoundBody) {
    Entity& body = S().CreateEntity("body");
    body.GetTransform().SetPosition({0, 10, 0});
    body.AddComponent<Rigidbody>().SetUseGravity(false);
    for (int i = 0; i < 3; ++i) {
        Entity& part = S().CreateEntity("part" + std::to_string(i), &body.GetTransform());
        part.GetTransform().SetLocalPosition({i * 1.5f, 0, 0});
        part.AddComponent<BoxCollider>(glm::vec3(1.0f));
    }
    // The probe spans x 0.9 to 2.1, between the end of part0 at 0.5 and the start of part2 at 2.5.
    EXPECT_EQ(Names(found, World().OverlapSphere({1.5f, 10, 0}, 0.6f, PhysicsWorld::kAllLayers, found, 16)),
              std::vector<std::string>{"part1"});
    // Reaching to x = 2.75, the probe now gets past the near face of part2 at 2.5.
    EXPECT_EQ(Names(found, World().OverlapSphere({0.75f, 10, 0}, 2.0f, PhysicsWorld::kAllLayers, found, 16)),
              (std::vector<std::string>{"part0", "part1", "part2"}));
    EXPECT_EQ(found[0]->AttachedRigidbody(), body.GetComponent<Rigidbody>());
}

TEST_F(QueryTest, OverlapSphereTellsTriggerChildrenOfABodyApart) {
    // A body whose only colliders are triggers is one compound of them; one with a solid collider
    // gives its triggers objects of their own. Either way each child is reported once and a query
    // without triggers leaves them out.
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        Entity& body = S().CreateEntity(solid ? "solid body" : "trigger body");
        // The bodies of both rounds stay in the scene, so they stand 10 apart and neither probe
        // can reach the other round's parts.
        body.GetTransform().SetPosition({solid ? 30.0f : 20.0f, 10, 0});
        body.AddComponent<Rigidbody>().SetUseGravity(false);
        if (solid) body.AddComponent<SphereCollider>(0.3f);
        for (int i = 0; i < 2; ++i) {
            Entity& part = S().CreateEntity("part" + std::to_string(i), &body.GetTransform());
            part.GetTransform().SetLocalPosition({0, 0, i * 1.0f});
            part.AddComponent<SphereCollider>(0.4f).SetIsTrigger(true);
        }
        const glm::vec3 at = body.GetTransform().Position() + glm::vec3(0, 0, 0.5f);
        std::vector<std::string> expected{"part0", "part1"};
        // Appending keeps the list sorted, as Names returns it, because "solid body" comes after
        // "part1".
        if (solid) expected.push_back("solid body");
        EXPECT_EQ(Names(found, World().OverlapSphere(at, 1.5f, PhysicsWorld::kAllLayers, found, 16)),
                  expected);
        EXPECT_EQ(Names(found, World().OverlapSphere(at, 1.5f, PhysicsWorld::kAllLayers, found, 16, false)),
                  solid ? std::vector<std::string>{"solid body"} : std::vector<std::string>{});
    }
}

TEST_F(QueryTest, OverlapSphereSeesWhereTheLastStepLeftThings) {
    // Transforms written since the last step are read by the next one: until then a moved body and a
    // moved transform-driven collider are found where they were.
    Entity& body = *things[1];
    Entity& still = *things[2];
    Step();
    body.GetTransform().SetPosition({2, 5, 0});
    still.GetTransform().SetPosition({4, 5, 0});
    // The 0.2 probe is smaller than a ball and is centred on the old or new position, so a result
    // names at most the one ball there.
    auto names = [&](const glm::vec3& at) {
        return Names(found, World().OverlapSphere(at, 0.2f, PhysicsWorld::kAllLayers, found, 16));
    };
    EXPECT_EQ(names({2, 0, 0}), std::vector<std::string>{"c1"});
    EXPECT_EQ(names({4, 0, 0}), std::vector<std::string>{"c2"});
    EXPECT_TRUE(names({2, 5, 0}).empty());
    Step();
    EXPECT_TRUE(names({2, 0, 0}).empty());
    EXPECT_TRUE(names({4, 0, 0}).empty());
    EXPECT_EQ(names({2, 5, 0}), std::vector<std::string>{"c1"});
    EXPECT_EQ(names({4, 5, 0}), std::vector<std::string>{"c2"});
}

// The ray starts at x = -5 and meets c0's surface at -0.5, hence the distance 4.5. The first
// direction has length 2, which shows that distance is measured in world units and not in
// multiples of the direction.
TEST_F(QueryTest, RaycastFindsTheClosestHitInTheMask) {
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({-5, 0, 0}, {2, 0, 0}, 100, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.HitEntity, things[0]);
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.x, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-3f);
    ASSERT_TRUE(World().Raycast({-5, 0, 0}, {1, 0, 0}, 100, Layers::Current().GetMask({"Player"}), hit));
    EXPECT_EQ(hit.HitEntity, things[2]);
    ASSERT_TRUE(World().Raycast({-5, 0, 0}, {1, 0, 0}, 100, Layers::Current().GetMask({"Enemy"}), hit));
    // The nearest Enemy is c0, which has no body, so the hit carries a null Rigidbody.
    EXPECT_EQ(hit.HitRigidbody, nullptr);
    ASSERT_TRUE(World().Raycast({-5, 0, 0}, {1, 0, 0}, 100, Layers::Current().GetMask({"Projectile"}), hit));
    EXPECT_EQ(hit.HitEntity, things[3]);
    EXPECT_FALSE(
        World().Raycast({-5, 0, 0}, {1, 0, 0}, 100, Layers::Current().GetMask({"Projectile"}), hit, false));
    EXPECT_FALSE(World().Raycast({-5, 0, 0}, {1, 0, 0}, 4.4f, PhysicsWorld::kAllLayers, hit));  // too short
    EXPECT_FALSE(World().Raycast({-5, 0, 0}, {0, 0, 0}, 100, PhysicsWorld::kAllLayers, hit));  // no direction
    // Coming down at x = 2 the ray meets c1 first, the one ball with a body to report.
    ASSERT_TRUE(World().Raycast({2, 5, 0}, {0, -1, 0}, 100, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.HitRigidbody, things[1]->GetComponent<Rigidbody>());
}

// The ray runs from x = 20 towards -x, so the balls come in reverse, c4 to c0, and the trigger c3
// is among them. With too small a buffer the nearest hits are kept, unlike the overlap query, for
// which no order is promised here.
TEST_F(QueryTest, RaycastAllListsHitsNearestFirstUpToCapacity) {
    RaycastHit hits[8];
    const int n = World().RaycastAll({20, 0, 0}, {-1, 0, 0}, 100, PhysicsWorld::kAllLayers, hits, 8);
    ASSERT_EQ(n, 5);
    for (int i = 0; i < n; ++i) EXPECT_EQ(hits[i].HitEntity, things[static_cast<std::size_t>(4 - i)]) << i;
    for (int i = 1; i < n; ++i) EXPECT_LT(hits[i - 1].Distance, hits[i].Distance);
    // The nearest two when only two fit.
    ASSERT_EQ(World().RaycastAll({20, 0, 0}, {-1, 0, 0}, 100, PhysicsWorld::kAllLayers, hits, 2), 2);
    EXPECT_EQ(hits[0].HitEntity, things[4]);
    EXPECT_EQ(hits[1].HitEntity, things[3]);
}

// A negative capacity or radius is a range error, while a null buffer with room claimed for 4 is a
// null error.
TEST_F(QueryTest, QueriesRefuseBadArguments) {
    EXPECT_THROW(World().OverlapSphere({0, 0, 0}, 1, PhysicsWorld::kAllLayers, found, -1),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(World().OverlapSphere({0, 0, 0}, -1, PhysicsWorld::kAllLayers, found, 4),
                 ArgumentOutOfRangeError);
    EXPECT_THROW(World().OverlapSphere({0, 0, 0}, 1, PhysicsWorld::kAllLayers, nullptr, 4),
                 NullReferenceError);
    EXPECT_THROW(World().RaycastAll({0, 0, 0}, {1, 0, 0}, 1, PhysicsWorld::kAllLayers, nullptr, 4),
                 NullReferenceError);
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// What a sphere probe of radius 0.05 finds at `probe`, for one collider placed at the origin.
struct ShapeCase {
    // Names both the entity and the generated test, so it must be unique and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    // Sets the transform where needed and adds exactly one collider, since the test expects a
    // count of 1.
    std::function<void(Entity&)> make;
    glm::vec3 inside;
    glm::vec3 outside;
};

class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// No step runs between making the collider and probing it, so its shape and pose must already be
// in the world when it is added.
TEST_P(ShapeTest, ShapeCentreAxisAndScaleDecideWhatOverlaps) {
    const ShapeCase& k = GetParam();
    Entity& e = S().CreateEntity(k.name);
    k.make(e);
    Collider* found[4];
    EXPECT_EQ(World().OverlapSphere(k.inside, 0.05f, PhysicsWorld::kAllLayers, found, 4), 1);
    EXPECT_EQ(World().OverlapSphere(k.outside, 0.05f, PhysicsWorld::kAllLayers, found, 4), 0);
}

// Points lie close to the surface so that a wrong size or axis flips an answer. The short capsule
// has height 0.2 but radius 0.5: its caps count towards the height, so it ends at 0.5 and the
// probe at 0.6, reaching down to 0.55, misses.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeTest,
    ::testing::Values(
        ShapeCase{"ScaledSphere",
                  [](Entity& e) {
                      e.GetTransform().SetLocalScale({1, 4, 2});  // the largest axis scales the radius
                      // The radius becomes 0.5 * 4 = 2 in every direction. The probes lie along z,
                      // whose own scale of 2 would reach only to 1.
                      e.AddComponent<SphereCollider>(0.5f);
                  },
                  {0, 0, 1.9f},
                  {0, 0, 2.1f}},
        ShapeCase{"CapsuleAlongX",
                  [](Entity& e) { e.AddComponent<CapsuleCollider>(0.25f, 2.0f, CapsuleAxis::X); },
                  {0.9f, 0, 0},
                  {0, 0.35f, 0}},
        ShapeCase{"CapsuleAlongY",
                  [](Entity& e) { e.AddComponent<CapsuleCollider>(0.25f, 2.0f); },
                  {0, 0.9f, 0},
                  {0.35f, 0, 0}},
        ShapeCase{"ShortCapsuleIsASphere",
                  [](Entity& e) { e.AddComponent<CapsuleCollider>(0.5f, 0.2f); },
                  {0, 0.5f, 0},
                  {0, 0.6f, 0}},
        ShapeCase{"BoxWithCentreAndScale",
                  [](Entity& e) {
                      e.GetTransform().SetLocalScale({2, 1, 1});
                      // The centre is scaled with the box: 0.5 * 2 puts it at x = 1, with half
                      // width 1.
                      e.AddComponent<BoxCollider>(glm::vec3(1.0f)).SetCenter({0.5f, 0, 0});  // spans x 0..2
                  },
                  {1.9f, 0, 0},
                  {-0.1f, 0, 0}},
        ShapeCase{"RotatedBox",
                  [](Entity& e) {
                      e.GetTransform().SetRotation(Transform::Euler({0, 0, 90}));
                      e.AddComponent<BoxCollider>(glm::vec3(4, 0.5f, 0.5f));  // now long along y
                  },
                  {0, 1.9f, 0},
                  {1.9f, 0, 0}}),
    [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, ResizingAColliderAtRunTimeTakesEffect) {
    // A damage zone grown by its transform, and a sphere whose radius is set by code.
    Entity& zone = MakeBall("zone", {0, 0, 0}, 0.5f, false);
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    Entity& ball = MakeBall("ball", {10, 0, 0}, 0.5f, false);
    Collider* found[4];
    auto at = [&](float x) {
        return World().OverlapSphere({x, 0, 0}, 0.05f, PhysicsWorld::kAllLayers, found, 4);
    };
    Step();
    EXPECT_EQ(at(1.5f), 0);
    // The radius grows to 0.5 * 4 = 2, but a scale written to the transform is read by the next
    // step, so the step has to come before the query.
    zone.GetTransform().SetLocalScale(glm::vec3(4.0f));
    Step();
    EXPECT_EQ(at(1.9f), 1);
    // A radius set on the collider needs no step: the ball at x = 10 reaches 8 at once, and
    // shrinks back to 9.5 just as directly.
    ball.GetComponent<SphereCollider>()->SetRadius(2.0f);
    EXPECT_EQ(at(8.1f), 1);
    ball.GetComponent<SphereCollider>()->SetRadius(0.5f);
    EXPECT_EQ(at(8.1f), 0);
}

}  // namespace
}  // namespace vesk::test
