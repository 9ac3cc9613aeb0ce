// Motion: resting on the ground, forces, drag, impulses, locks, kinematic bodies, activation and
// determinism.
#include <cmath>
#include <cstring>

#include "physics_fixture.h"
#include "platform/base/errors.h"
#include "platform/base/random.h"

namespace vesk::test {
namespace {

glm::vec3 Pos(Entity& e) {
    return e.GetTransform().Position();
}

TEST_F(PhysicsTest, DroppedSphereComesToRestAtItsRadius) {
    MakeGround();
    const float radii[] = {0.25f, 0.5f, 1.0f};
    std::vector<Entity*> balls;
    // The three balls start 5 apart, so not even the largest, of radius 1, can touch a neighbour.
    // Each must then settle on its own, with its centre one radius above the ground and x and z
    // unchanged.
    for (int i = 0; i < 3; ++i) balls.push_back(&MakeBall("ball", {i * 5.0f, 4.0f, 2.0f}, radii[i]));
    Step(120);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(radii[i]);
        const glm::vec3 p = Pos(*balls[i]);
        EXPECT_NEAR(p.y, radii[i], 0.01f);
        EXPECT_NEAR(p.x, i * 5.0f, 0.01f);
        EXPECT_NEAR(p.z, 2.0f, 0.01f);
        EXPECT_LT(glm::length(balls[i]->GetComponent<Rigidbody>()->Velocity()), 0.05f);
    }
}

TEST_F(PhysicsTest, SimulateAdvancesByExactlyItsStepAndNotAtZero) {
    Entity& ball = MakeBall("ball", {0, 100, 0});
    // Neither a zero nor a negative step may count or move anything. The position is compared
    // exactly, so even a tiny drift would fail.
    Step(1, 0.0f);
    Step(1, -1.0f);
    EXPECT_EQ(World().StepCount(), 0);
    EXPECT_EQ(Pos(ball), glm::vec3(0, 100, 0));
    // One step of 0.5 s under gravity: v = g·dt, and the position moves by v·dt (semi-implicit).
    Step(1, 0.5f);
    EXPECT_EQ(World().StepCount(), 1);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().y, -9.81f * 0.5f, 1e-4f);
    // The new velocity of -4.905 acts over the whole 0.5 s, so the ball drops 2.4525 to 97.5475.
    // Moving by the old velocity would leave it at 100, and the exact parabola would give about
    // 98.77.
    EXPECT_NEAR(Pos(ball).y, 100.0f - 9.81f * 0.25f, 1e-3f);
}

TEST_F(PhysicsTest, ContinuousForceActsOnceAndIsCleared) {
    Entity& ball = MakeBall("ball", {0, 10, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetMass(2.0f);
    rb.AddForce({4, 0, 0});
    rb.AddForce({2, 0, 0});
    rb.AddForce({1, 0, 0}, ForceMode::Acceleration);  // × mass
    // Forces add up until a step consumes them: 4 + 2 as given, plus an acceleration of 1 times
    // the mass of 2, makes 8.
    EXPECT_EQ(rb.PendingForce(), glm::vec3(8, 0, 0));
    Step(1, 0.0f);  // a zero step keeps what is pending
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f));
    Step();
    EXPECT_EQ(rb.PendingForce(), glm::vec3(0.0f));
    const float v = 8.0f / 2.0f * kDt;
    EXPECT_NEAR(rb.Velocity().x, v, 1e-6f);
    Step(3);
    EXPECT_NEAR(rb.Velocity().x, v, 1e-6f);  // no force after the first step
    // Four steps have moved the ball by v·dt each. The first one counts in full because the force
    // changes the velocity before the position moves, and the zero step adds nothing.
    EXPECT_NEAR(Pos(ball).x, 4 * v * kDt, 1e-5f);
}

TEST_F(PhysicsTest, DragAndImpulseFollowTheirFormulas) {
    Entity& ball = MakeBall("ball", {0, 10, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetMass(4.0f);
    rb.SetDrag(2.0f);
    Step();  // enters the simulation

    // An impulse changes the velocity at once by impulse / mass; a velocity change ignores mass.
    rb.AddForce({8, 0, -4}, ForceMode::Impulse);
    // With a mass of 4 the impulse (8, 0, -4) becomes (2, 0, -1), readable before any step runs.
    // The velocity change below adds its 3 undivided.
    EXPECT_EQ(rb.Velocity(), glm::vec3(2, 0, -1));
    rb.AddForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(rb.Velocity(), glm::vec3(2, 3, -1));

    // Drag: v × 1 / (1 + drag × dt) per step, before the step.
    glm::vec3 expected = rb.Velocity();
    const float dts[] = {kDt, 0.1f, 0.5f};
    for (float dt : dts) {
        Step(1, dt);
        // The expected value is carried from one step to the next, so the factors multiply up. At
        // a drag of 2, steps of 0.1 and 0.5 s scale the velocity by 1/1.2 and 1/2.
        expected *= 1.0f / (1.0f + 2.0f * dt);
        EXPECT_NEAR(glm::length(rb.Velocity() - expected), 0.0f, 1e-5f) << dt;
    }

    // A force and drag in the same step: drag first, then the force's dv = F / m × dt.
    rb.SetVelocity({1, 0, 0});
    rb.AddForce({4, 0, 0});
    Step(1, 0.25f);
    // Drag takes 1 to 1/1.5, about 0.667, and the force then adds 4 / 4 × 0.25 = 0.25, giving
    // about 0.917. Applying the force first would give 1.25 / 1.5, about 0.833.
    EXPECT_NEAR(rb.Velocity().x, 1.0f / 1.5f + 0.25f, 1e-5f);
}

TEST_F(PhysicsTest, LocksKeepLockedAxesStill) {
    Entity& ball = MakeBall("ball", {0, 10, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetConstraints(RigidbodyConstraints::LockPositionY | RigidbodyConstraints::LockRotation);
    rb.SetVelocity({1, 5, 0});  // the locked component is dropped
    EXPECT_EQ(rb.Velocity(), glm::vec3(1, 0, 0));
    // Rotation is locked on all axes, so even an impulse must leave the angular velocity at
    // exactly zero and the rotation at exactly identity.
    rb.AddTorque({0, 0, 10}, ForceMode::Impulse);
    Step(30);
    EXPECT_FLOAT_EQ(Pos(ball).y, 10.0f);  // gravity has no hold on a locked axis
    EXPECT_NEAR(Pos(ball).x, 1.0f, 1e-4f);
    EXPECT_EQ(rb.AngularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(ball.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    MakeGround();
    Entity& pusher = S().CreateEntity("pusher");
    pusher.GetTransform().SetPosition({-3, 0.5f, 0});
    pusher.AddComponent<Rigidbody>().SetKinematic(true);
    pusher.AddComponent<BoxCollider>(glm::vec3(1.0f));
    Entity& ball = MakeBall("ball", {0, 0.5f, 0});
    Step(5);
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 0.1 take the box from -3 to 3, through the spot where the ball rests. Its
        // front face ends at 3.5, so a ball that was pushed and not passed through lies ahead of
        // it.
        pusher.GetTransform().Translate({0.1f, 0, 0});
        Step();
    }
    EXPECT_NEAR(Pos(pusher).x, 3.0f, 1e-4f);  // exactly where game code put it
    EXPECT_NEAR(Pos(pusher).y, 0.5f, 1e-5f);  // no gravity on a kinematic body
    EXPECT_GT(Pos(ball).x, 3.4f);             // pushed ahead of the box
    // Nobody set this velocity: the body derives it from how far its transform moved during the
    // step.
    EXPECT_NEAR(pusher.GetComponent<Rigidbody>()->Velocity().x, 0.1f / kDt, 1e-3f);
}

TEST_F(PhysicsTest, GameCodeMovingADynamicBodyPlacesItAndKeepsItsVelocity) {
    Entity& ball = MakeBall("ball", {0, 10, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({3, 0, 0});
    Step();
    ball.GetTransform().SetPosition({50, 10, 50});  // a relocation by game code
    Step();
    // One step at the kept velocity of 3 is added to the new place. A body that ignored the
    // relocation would still be near x = 0.
    EXPECT_NEAR(Pos(ball).x, 50 + 3 * kDt, 1e-4f);
    EXPECT_EQ(rb.Velocity(), glm::vec3(3, 0, 0));
    rb.Teleport({0, 10, 0}, glm::quat(1, 0, 0, 0));  // a teleport also stops it
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f));
    Step();
    EXPECT_EQ(Pos(ball), glm::vec3(0, 10, 0));
}

TEST_F(PhysicsTest, ReactivatedBodyRestartsAtRestWhereItsTransformIs) {
    MakeGround();
    Entity& ball = MakeBall("ball", {0, 20, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    Step(20);
    // Twenty steps of gravity build up a clear falling speed while the ball is still well above
    // the ground. Without it, the zero velocity checked after reactivation would prove nothing.
    ASSERT_LT(rb.Velocity().y, -5.0f);
    ball.SetActive(false);
    const glm::vec3 parked = Pos(ball);
    Step(10);
    EXPECT_EQ(Pos(ball), parked);            // not simulated while inactive
    EXPECT_EQ(World().SimulatedCount(), 1);  // the ground only
    ball.GetTransform().SetPosition({7, 3, 0});
    ball.SetActive(true);
    // The old falling speed is dropped by the activation itself, before any step, which is why a
    // velocity set right afterwards survives.
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f));
    rb.SetVelocity({1, 0, 0});  // set after activation: kept
    Step();
    // Exactly one step of gravity shows that nothing of the earlier fall came back.
    EXPECT_NEAR(rb.Velocity().y, -9.81f * kDt, 1e-4f);
    EXPECT_NEAR(rb.Velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Pos(ball).x, 7 + kDt, 1e-4f);
}

TEST_F(PhysicsTest, ChildCollidersMakeOneCompoundBody) {
    MakeGround();
    Entity& root = S().CreateEntity("dumbbell");
    root.GetTransform().SetPosition({0, 3, 0});
    // The root has a body but no collider of its own, so only its children's spheres can hold it
    // up. The rotation lock keeps the pair level, and the root comes to rest at the spheres'
    // radius.
    root.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::LockRotation);
    for (float x : {-1.0f, 1.0f}) {
        Entity& end = S().CreateEntity("end", &root.GetTransform());
        end.GetTransform().SetLocalPosition({x, 0, 0});
        end.AddComponent<SphereCollider>(0.5f);
    }
    Step(90);
    EXPECT_NEAR(Pos(root).y, 0.5f, 0.01f);
    EXPECT_NEAR(Pos(root).x, 0.0f, 1e-3f);
    ASSERT_EQ(World().SimulatedCount(), 2);  // the ground and one body
    Collider* c = root.GetTransform().GetChild(0)->GetEntity().GetComponent<Collider>();
    // A collider without a body on its own entity belongs to the body of its parent.
    EXPECT_EQ(c->AttachedRigidbody(), root.GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, LayersThatDoNotCollidePassThrough) {
    Layers::Current().SetCollision(Enemy, Ground, false);
    MakeGround();
    Entity& a = MakeBall("a", {0, 2, 0});
    Entity& b = MakeBall("b", {3, 2, 0});
    // Only a changes layer here. b keeps the one it was made with and lands, which shows that the
    // ground is solid for other layers.
    a.SetLayer(Enemy);
    Step(40);
    EXPECT_LT(Pos(a).y, -2.0f);  // fell through
    EXPECT_NEAR(Pos(b).y, 0.5f, 0.01f);
    // A layer changed at run time takes effect from the next step.
    b.SetLayer(Enemy);
    Step(40);
    EXPECT_LT(Pos(b).y, -2.0f);
}

TEST_F(PhysicsTest, SettersRefuseValuesOutsideTheirRange) {
    Entity& ball = MakeBall("ball", {0, 0, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    // Runs f and returns the name of the parameter it was refused for. A call that throws nothing
    // yields "no error", which matches no expected name, and any other exception type escapes and
    // fails the test. Both returns must have the same type, hence the explicit std::string.
    auto param = [](auto&& f) {
        try {
            f();
        } catch (const ArgumentOutOfRangeError& e) {
            return e.ParamName();
        }
        return std::string("no error");
    };
    EXPECT_EQ(param([&] { rb.SetMass(0.0f); }), "mass");
    // NaN compares false with everything, so a check written as mass <= 0 would let it through.
    EXPECT_EQ(param([&] { rb.SetMass(NAN); }), "mass");
    EXPECT_EQ(param([&] { rb.SetDrag(-1.0f); }), "drag");
    EXPECT_EQ(param([&] { ball.GetComponent<SphereCollider>()->SetRadius(-0.1f); }), "radius");
    EXPECT_EQ(param([] { CapsuleCollider c(0.5f, 2.0f, static_cast<CapsuleAxis>(3)); }), "axis");
    EXPECT_EQ(param([] { BoxCollider b(glm::vec3(1, -1, 1)); }), "size");
    // A refused value leaves the previous one in place, here the default mass of 1.
    EXPECT_EQ(rb.Mass(), 1.0f);
}

/// Positions after a pile of spheres falls and settles, in a fresh engine.
std::vector<glm::vec3> RunPile() {
    // Each call builds its own engine, so nothing can carry over from one run to the next. The
    // positions are copied out before the engine goes at the end of the function.
    Engine engine;
    Scene& s = engine.ActiveScene();
    Entity& g = s.CreateEntity("ground");
    g.GetTransform().SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>(glm::vec3(40, 1, 40));
    // The fixed seed gives both runs the same start. The draws sit in a braced list, which C++
    // evaluates left to right, so x is always drawn before z.
    Random rng(7);
    std::vector<Entity*> balls;
    for (int i = 0; i < 60; ++i) {
        Entity& e = s.CreateEntity("b");
        e.GetTransform().SetPosition({rng.Range(-2.0f, 2.0f), 1.0f + i * 0.6f, rng.Range(-2.0f, 2.0f)});
        e.AddComponent<Rigidbody>().SetDrag(0.1f);
        // Boxes, capsules and spheres take turns, twenty of each, so contacts between different
        // shapes are part of the comparison.
        if (i % 3 == 0)
            e.AddComponent<BoxCollider>(glm::vec3(0.8f));
        else if (i % 3 == 1)
            e.AddComponent<CapsuleCollider>(0.3f, 1.2f);
        else
            e.AddComponent<SphereCollider>(0.45f);
        balls.push_back(&e);
    }
    PhysicsWorld& w = PhysicsWorld::Of(s);
    for (int i = 0; i < 150; ++i) w.Simulate(1.0f / 30.0f);
    std::vector<glm::vec3> out;
    for (Entity* e : balls) out.push_back(e->GetTransform().Position());
    return out;
}

TEST(PhysicsDeterminism, IdenticalRunsGiveBitIdenticalPositions) {
    const std::vector<glm::vec3> a = RunPile();
    const std::vector<glm::vec3> b = RunPile();
    // This has to stop the test on a mismatch, because memcmp below reads a's length from both
    // arrays.
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: it also tells 0 from -0.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)), 0);
    float spread = 0;
    for (const glm::vec3& p : a) spread = std::max(spread, std::fabs(p.x));
    EXPECT_GT(spread, 0.5f);  // the pile did collapse and scatter
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

TEST(PhysicsSceneChange, SurvivingBodyMovesOnToTheNextScenesWorld) {
    Engine engine;
    engine.SetSceneList({"first", "second"});
    // The builders are empty, so each scene holds just what the test puts there or what survives
    // into it.
    engine.RegisterSceneBuilder("first", [](Scene&) {});
    engine.RegisterSceneBuilder("second", [](Scene&) {});
    engine.LoadScene(0);
    Entity& ball = engine.ActiveScene().CreateEntity("ball");
    ball.GetTransform().SetPosition({0, 10, 0});
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>(0.5f);
    ball.MarkSurviveSceneChange();
    // This one is not marked to survive. The count of 1 in the next world shows that it stayed
    // behind, and its reference must not be used after the second load.
    Entity& stays = engine.ActiveScene().CreateEntity("stays");
    stays.AddComponent<SphereCollider>(0.5f);
    PhysicsWorld::Of(engine.ActiveScene()).Simulate(0.1f);
    // The height is copied now, so that the later check can show the ball falling on under the new
    // world.
    const float y = ball.GetTransform().Position().y;
    ASSERT_LT(y, 10.0f);

    engine.LoadScene(1);  // the first scene and its world are gone
    // The world has to be looked up again after the load, since each scene has its own.
    PhysicsWorld& next = PhysicsWorld::Of(engine.ActiveScene());
    next.Simulate(0.1f);
    EXPECT_EQ(next.SimulatedCount(), 1);
    EXPECT_LT(ball.GetTransform().Position().y, y);
    Collider* found[2];
    // The collider must be found in the new world too, not just simulated there. The buffer has
    // room for two, so a double registration would show as 2.
    EXPECT_EQ(next.OverlapSphere(ball.GetTransform().Position(), 0.1f, PhysicsWorld::kAllLayers, found, 2),
              1);
}

}  // namespace
}  // namespace vesk::test
