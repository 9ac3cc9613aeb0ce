// Pairs nobody listens to (counted, not delivered, until a listener appears), the contact hooks a
// component type declares, and steps that outgrow a world's reserves.
#include "physics_fixture.h"
#include "platform/base/log.h"

namespace vesk::test {
namespace {

using Strings = std::vector<std::string>;

// Overrides the update hook alone, so it stands for a component that is active but hears no
// contacts.
class Quiet : public Component {
    VESK_COMPONENT(Quiet)
public:
    void OnUpdate() override {}
};
// One overridden contact hook is enough to count as a listener, even with an empty body.
class HearsTriggerExit : public Component {
    VESK_COMPONENT(HearsTriggerExit)
public:
    void OnTriggerExit(Collider&) override {}
};

// Hooks() is asked of bare instances that belong to no entity, so the answer comes from the type
// alone.
TEST(ContactHooks, ATypeDeclaresContactHooksIfItOverridesAny) {
    EXPECT_EQ(Quiet().Hooks() & Component::kHookContact, 0);
    EXPECT_NE(HearsTriggerExit().Hooks() & Component::kHookContact, 0);
    EXPECT_NE(ContactLog().Hooks() & Component::kHookContact, 0);
    EXPECT_NE(Quiet().Hooks() & Component::kHookUpdate, 0);
}

// The balls overlap by 0.4 and have no bodies, so they stay in touch throughout.
TEST_F(PhysicsTest, UnheardPairsCountAsTouchingAndAListenerAddedLaterHearsThem) {
    Entity& a = MakeBall("a", {0, 0, 0}, 0.5f, false);
    Entity& b = MakeBall("b", {0.6f, 0, 0}, 0.5f, false);
    b.AddComponent<Quiet>();  // components without contact hooks do not make a listener
    Step(2);
    EXPECT_EQ(World().TouchingPairCount(), 1);
    // The pair has touched for two steps, yet its first listener still hears an enter before any
    // stay.
    Log(a);
    Step(2);
    EXPECT_EQ(Journal, (Strings{"a:enter:b", "a:stay:b"}));
    // By now the enter has been delivered, so b joins with a stay and gets no enter of its own.
    Log(b);
    Step();
    EXPECT_EQ(Journal, (Strings{"a:enter:b", "a:stay:b", "a:stay:b", "b:stay:a"}));
    EXPECT_EQ(World().TouchingPairCount(), 1);
}

TEST_F(PhysicsTest, AListenerOnlyOnTheBodyHearsItsChildCollidersContacts) {
    MakeGround();
    Entity& body = S().CreateEntity("body");
    body.GetTransform().SetPosition({0, 2, 0});
    body.AddComponent<Rigidbody>();
    Entity& child = S().CreateEntity("child", &body.GetTransform());
    child.AddComponent<SphereCollider>(0.5f);
    Log(body);
    // One second of simulation, time for the sphere to drop the 1.5 units to the ground and rest
    // there. Entries carry the body's name because the log sits on it, not on the child that
    // touches.
    Step(30);
    EXPECT_EQ(CountOf("body:enter:ground"), 1);
    EXPECT_GT(CountOf("body:stay:ground"), 0);
}

// The default capacity is shared by all worlds, so the fixture puts it back after each test. Tests
// set it before they make their first collider.
class ReservesTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        _saved = PhysicsWorld::DefaultCapacity();
    }
    void TearDown() override {
        PhysicsWorld::SetDefaultCapacity(_saved);
        PhysicsTest::TearDown();
    }
    /// A square of n × n balls, each overlapping its four neighbours: 2n(n-1) touching pairs.
    void MakeSquare(int n) {
        // Neighbours 0.9 apart overlap, as the diameter is 1, while diagonal ones are about 1.27
        // apart and do not. For n = 10 that gives 2 * 10 * 9 = 180 pairs.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                MakeBall("ball", {0.9f * static_cast<float>(i), 0, 0.9f * static_cast<float>(j)}, 0.5f,
                         false);
    }

private:
    PhysicsWorld::Capacity _saved;
};

TEST_F(ReservesTest, AStepPastTheReservesIsCountedEveryTimeAndLoggedOnceWithItsFigures) {
    PhysicsWorld::Capacity small;
    // Room enough for the 100 balls, so the 180 pairs are what outgrows the reserves.
    small.Bodies = 256;
    small.Pairs = 100;
    small.Contacts = 100;
    PhysicsWorld::SetDefaultCapacity(small);
    MakeSquare(10);  // 180 pairs
    // The counter is a running total across worlds, so only its difference means anything.
    const std::int64_t before = PhysicsWorld::OverReserveSteps();
    LogCapture log;
    Step(3);
    EXPECT_EQ(World().TouchingPairCount(), 180);
    EXPECT_EQ(PhysicsWorld::OverReserveSteps() - before, 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(log.Contains("180 touching pairs")) << log.Text();
    EXPECT_TRUE(log.Contains("for 100 reserved")) << log.Text();
}

TEST_F(ReservesTest, ACrowdWithinItsReservesIsNotReported) {
    PhysicsWorld::SetDefaultCapacity(PhysicsWorld::ForCrowd(100));
    MakeSquare(10);
    const std::int64_t before = PhysicsWorld::OverReserveSteps();
    LogCapture log;
    Step(3);
    EXPECT_EQ(World().TouchingPairCount(), 180);
    EXPECT_EQ(PhysicsWorld::OverReserveSteps(), before);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text();
}

// Each field is raised on its own: the tiny Bodies and Contacts leave the saved values standing
// while the large Pairs is taken.
TEST(PhysicsCapacity, RaisingTheDefaultNeverLowersAField) {
    const PhysicsWorld::Capacity saved = PhysicsWorld::DefaultCapacity();
    PhysicsWorld::Capacity c;
    c.Bodies = 10;
    c.Pairs = 1 << 20;
    c.Contacts = 5;
    PhysicsWorld::RaiseDefaultCapacity(c);
    EXPECT_EQ(PhysicsWorld::DefaultCapacity().Bodies, saved.Bodies);
    EXPECT_EQ(PhysicsWorld::DefaultCapacity().Pairs, 1 << 20);
    EXPECT_EQ(PhysicsWorld::DefaultCapacity().Contacts, saved.Contacts);
    // No fixture restores the default here, so the test does it itself; the EXPECT checks above do
    // not return early, so this line is reached even when one fails.
    PhysicsWorld::SetDefaultCapacity(saved);
}

}  // namespace
}  // namespace vesk::test
