// Contact delivery: enter / stay / exit, triggers, transform-driven pairs, child colliders, and
// callbacks that change the scene while contacts are being delivered.
#include <algorithm>

#include "physics_fixture.h"
#include "platform/base/errors.h"

namespace vesk::test {
namespace {

using Strings = std::vector<std::string>;

/// Moves a transform-driven collider a step at a time.
void MoveTo(Entity& e, const glm::vec3& p) {
    e.GetTransform().SetPosition(p);
}

// Each kind of pair goes through the same approach, overlap and separation; both sides hear
// enter once, stay while touching, exit once, in that order.
struct PairCase {
    const char* name;
    bool aBody, aTrigger, bBody, bTrigger;
    const char* enter;
    const char* stay;
    const char* exit;
};

class PairKinds : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, ReportEnterThenStayThenExitOnBothSides) {
    const PairCase& k = GetParam();
    Entity& a = MakeBall("a", {-5, 0, 0}, 0.5f, k.aBody);
    Entity& b = MakeBall("b", {0, 0, 0}, 0.5f, k.bBody);
    a.GetComponent<Collider>()->SetIsTrigger(k.aTrigger);
    b.GetComponent<Collider>()->SetIsTrigger(k.bTrigger);
    for (Entity* e : {&a, &b})
        if (auto* rb = e->GetComponent<Rigidbody>()) rb->SetKinematic(true);
    Log(a);
    Log(b);
    Step(2);
    EXPECT_TRUE(Journal.empty());
    MoveTo(a, {-0.5f, 0, 0});  // overlapping
    Step(3);
    MoveTo(a, {-5, 0, 0});
    Step(2);
    const std::string e = k.enter, s = k.stay, x = k.exit;
    EXPECT_EQ(Journal, (Strings{"a:" + e + ":b", "b:" + e + ":a", "a:" + s + ":b", "b:" + s + ":a",
                                "a:" + s + ":b", "b:" + s + ":a", "a:" + x + ":b", "b:" + x + ":a"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PairKinds,
    ::testing::Values(PairCase{"TransformDriven", false, false, false, false, "enter", "stay", "exit"},
                      PairCase{"KinematicBodies", true, false, true, false, "enter", "stay", "exit"},
                      PairCase{"TriggerOnKinematic", true, true, false, false, "trigger-enter",
                               "trigger-stay", "trigger-exit"},
                      PairCase{"TwoTriggers", false, true, false, true, "trigger-enter", "trigger-stay",
                               "trigger-exit"}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

TEST_F(PhysicsTest, StaticPairsWhoseLayersCollideReportToo) {
    // A zone placed onto a still hero: neither has moved since it was enabled.
    Entity& hero = MakeBall("hero", {0, 0, 0}, 0.5f, false);
    Step(3);
    Entity& zone = MakeBall("zone", {0.5f, 0, 0}, 1.0f, false);
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    Log(hero);
    Step(2);
    EXPECT_EQ(Journal, (Strings{"hero:trigger-enter:zone", "hero:trigger-stay:zone"}));
    Layers::Current().SetCollision(Player, Enemy, false);
    hero.SetLayer(Player);
    zone.SetLayer(Enemy);
    Journal.clear();
    Step(2);
    EXPECT_EQ(Journal, (Strings{"hero:trigger-exit:zone"}));
}

TEST_F(PhysicsTest, SolidContactCarriesPointsNormalAndVelocities) {
    MakeGround();
    Entity& ball = MakeBall("ball", {0, 0.6f, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
    ContactLog& log = Log(ball);
    Step();
    EXPECT_TRUE(Journal.empty());  // contacts are found at the start of a step: 0.1 apart then
    Step();
    ASSERT_EQ(Journal, Strings{"ball:enter:ground"});
    const Collision& c = log.Last;
    EXPECT_EQ(c.ThisCollider, ball.GetComponent<Collider>());
    EXPECT_EQ(c.OtherEntity, S().FindEntity("ground"));
    EXPECT_EQ(c.OtherRigidbody, nullptr);
    ASSERT_GE(c.ContactCount, 1);
    EXPECT_NEAR(c.Contacts[0].Normal.y, 1.0f, 1e-4f);  // from the ground towards the ball
    EXPECT_NEAR(c.Contacts[0].Point.y, 0.0f, 0.02f);   // on the ground's surface
    EXPECT_LE(c.Contacts[0].Separation, 0.02f);
    EXPECT_GT(c.RelativeVelocity.y, 0.0f);  // the ground seen from a falling ball comes up
}

TEST_F(PhysicsTest, TriggersReportWithoutPushing) {
    MakeGround();
    // A trigger box standing on the ground, and a dynamic trigger that falls through the ground.
    Entity& zone = S().CreateEntity("zone");
    zone.GetTransform().SetPosition({0, 2, 0});
    zone.AddComponent<BoxCollider>(glm::vec3(4, 1, 4)).SetIsTrigger(true);
    Entity& ball = MakeBall("ball", {0, 4, 0});
    Entity& ghost = MakeBall("ghost", {10, 1, 0});
    ghost.GetComponent<Collider>()->SetIsTrigger(true);
    Log(ball);
    Log(ghost);
    Step(45);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.01f);  // the zone did not hold it up
    EXPECT_LT(ghost.GetTransform().Position().y, -3.0f);         // nor the ground the trigger
    EXPECT_EQ(CountOf("ball:trigger-enter:zone"), 1);
    EXPECT_EQ(CountOf("ball:trigger-exit:zone"), 1);
    EXPECT_EQ(CountOf("ball:enter:ground"), 1);
    EXPECT_EQ(CountOf("ghost:trigger-enter:ground"), 1);
    EXPECT_EQ(CountOf("ghost:enter:ground"), 0);
}

TEST_F(PhysicsTest, ChildColliderReportsToItsEntityThenToItsBody) {
    MakeGround();
    Entity& body = S().CreateEntity("body");
    body.GetTransform().SetPosition({0, 2, 0});
    body.AddComponent<Rigidbody>();
    Entity& child = S().CreateEntity("child", &body.GetTransform());
    child.AddComponent<SphereCollider>(0.5f);
    // A trigger child under a body that has a solid collider follows the body.
    Entity& sensor = S().CreateEntity("sensor", &body.GetTransform());
    sensor.GetTransform().SetLocalPosition({0, 0, 3});
    sensor.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    Entity& post = MakeBall("post", {0, 2, 3}, 0.5f, false);
    Log(post);
    Log(child);
    Log(body);
    Log(sensor);
    Step(30);
    auto at = [&](const std::string& entry) {
        return static_cast<int>(std::find(Journal.begin(), Journal.end(), entry) - Journal.begin());
    };
    const int n = static_cast<int>(Journal.size());
    ASSERT_LT(at("sensor:trigger-enter:post"), n);
    EXPECT_EQ(at("body:trigger-enter:post"), at("sensor:trigger-enter:post") + 1);
    EXPECT_LT(at("post:trigger-enter:sensor"), n);
    ASSERT_LT(at("child:enter:ground"), n);
    EXPECT_EQ(at("body:enter:ground"), at("child:enter:ground") + 1);
    EXPECT_EQ(CountOf("body:trigger-exit:post"), 1);             // the sensor fell away with its body
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.01f);  // the trigger did not rest on the post
}

TEST_F(PhysicsTest, DeactivatedEntityStopsReportingAtOnceAndGetsNoExit) {
    Entity& a = MakeBall("a", {0, 0, 0}, 0.5f, false);
    Entity& b = MakeBall("b", {0.5f, 0, 0}, 0.5f, false);
    Entity& c = MakeBall("c", {-0.4f, 0, 0}, 0.5f, false);  // touches b as well
    ContactLog& la = Log(a);
    Log(b);
    Log(c);
    Step();
    // a's first callback of the step releases b: b hears nothing more and nobody hears of b,
    // whatever the order of the remaining pairs.
    std::size_t released = 0;
    la.Then = [&](const std::string&, Collider&) {
        if (!b.ActiveSelf()) return;
        b.SetActive(false);
        released = Journal.size();
    };
    Journal.clear();
    Step();
    ASSERT_GT(released, 0u);
    for (std::size_t i = released; i < Journal.size(); ++i)
        EXPECT_EQ(Journal[i].find('b'), std::string::npos) << Journal[i];
    EXPECT_EQ(CountOf("c:stay:a"), 1);
    EXPECT_EQ(CountOf("a:stay:c"), 1);
    la.Then = nullptr;
    Journal.clear();
    Step(2);
    std::sort(Journal.begin(), Journal.end());
    EXPECT_EQ(Journal, (Strings{"a:stay:c", "a:stay:c", "c:stay:a", "c:stay:a"}));  // no exits
    Collider* found[4];
    EXPECT_EQ(World().OverlapSphere({0.6f, 0, 0}, 0.05f, PhysicsWorld::kAllLayers, found, 4),
              0);  // b is gone
    // Reused from the pool in the same place: a fresh contact.
    b.SetActive(true);
    Journal.clear();
    Step();
    EXPECT_EQ(CountOf("a:enter:b"), 1);
    EXPECT_EQ(CountOf("b:enter:a"), 1);
}

TEST_F(PhysicsTest, ReleaseAndReuseInOneFrameEndsTheOldContactSilently) {
    Entity& a = MakeBall("a", {0, 0, 0}, 0.5f, false);
    Entity& b = MakeBall("b", {0.5f, 0, 0}, 0.5f, false);
    Log(a);
    Step();
    b.SetActive(false);
    b.GetTransform().SetPosition({20, 0, 0});
    b.SetActive(true);
    Journal.clear();
    Step();
    EXPECT_TRUE(Journal.empty());  // no exit for the old contact
}

TEST_F(PhysicsTest, CallbacksMayAddBodiesQueryAndDestroy) {
    MakeGround();
    Entity& ball = MakeBall("ball", {0, 0.5f, 0});
    ContactLog& log = Log(ball);
    Entity* spawned = nullptr;
    int seen = -1;
    log.Then = [&](const std::string& event, Collider&) {
        if (event != "enter" || spawned) return;
        spawned = &MakeBall("spawned", {0, 0.5f, 5});
        Collider* found[8];
        seen = World().OverlapSphere({0, 0.5f, 5}, 0.2f, PhysicsWorld::kAllLayers, found, 8);
        EXPECT_THROW(World().Simulate(kDt), NotSupportedError);
    };
    Step();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(seen, 1);  // the new body is in the world at once
    Step(3);
    EXPECT_NEAR(spawned->GetTransform().Position().y, 0.5f, 0.02f);

    // Destroying the other side from a callback: nothing is delivered to it afterwards.
    Entity& other = MakeBall("other", {0.9f, 0.5f, 0});
    Log(other);
    log.Then = [&](const std::string& event, Collider& o) {
        if (event == "stay" && o.GetEntity().Name() == "other") S().DestroyImmediate(other);
    };
    Journal.clear();
    Step();
    EXPECT_EQ(CountOf("other:stay:ball"), 0);
    Step();
    EXPECT_EQ(CountOf("ball:exit:other"), 0);
}

TEST_F(PhysicsTest, StillHeroInStillZoneKeepsReporting) {
    Entity& hero = MakeBall("hero", {0, 0, 0}, 0.5f, false);
    Entity& zone = MakeBall("zone", {0, 0, 0}, 2.0f, false);
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    ContactLog& log = Log(hero);
    Step(200);
    EXPECT_EQ(log.Stays, 199);
}

}  // namespace
}  // namespace vesk::test
