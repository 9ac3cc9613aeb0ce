/*
 * Tests callbacks that wait for time, frames or conditions on behalf of an owning component. The
 * tests start routines on an owner, advance the engine by frames of 1/30 s and check when the
 * callbacks ran. They also pin down that a routine ends with its owner being disabled or
 * destroyed, and that repeated use settles into no allocations.
 */
#include <gtest/gtest.h>

#include "platform/base/alloc_counter.h"
#include "platform/base/log.h"
#include "platform/scene/routines.h"
#include "scene_fixture.h"

namespace vesk::test {
namespace {

class Owner : public Component {
    VESK_COMPONENT(Owner)
};

class RoutinesTest : public EngineTest {
protected:
    // Initialised after the base class has built its engine, so the active scene exists by then.
    Owner& owner = S().CreateEntity("owner").AddComponent<Owner>();
};

TEST_F(RoutinesTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    int game = 0, real = 0;
    Routines::WaitSeconds(owner, 1.0f, [&] { ++game; });
    Routines::WaitRealSeconds(owner, 1.0f, [&] { ++real; });
    // 15 frames are 0.5 s on both clocks. The 30 frozen frames add 1 s of real time only, so the
    // real wait fires while the game wait still lacks 0.5 s. After that, 14 frames bring it to
    // 29/30 s and one more completes it.
    Step(15);
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    Step(14);
    EXPECT_EQ(game, 0);
    Step(1);
    EXPECT_EQ(game, 1) << "fires on the frame where one second of game time has passed";
    EXPECT_EQ(Routines::ActiveCount(), 0);
}

TEST_F(RoutinesTest, FrameWaitsCountFramesAndZeroCallsAtOnce) {
    int calls = 0;
    Routines::WaitFrames(owner, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    std::int64_t firedAt = -1;
    Step();  // frame 1
    // Started after frame 1, so a wait of two frames fires in frame 3.
    Routines::WaitFrames(owner, 2, [&] { firedAt = Time::FrameCount(); });
    Step();
    EXPECT_EQ(firedAt, -1);
    Step();
    EXPECT_EQ(firedAt, 3);
}

TEST_F(RoutinesTest, RunWhileStepsEachFrameThenEnds) {
    int body = 0, ended = 0;
    Routines::RunWhile(owner, [&] { return body < 3; }, [&] { ++body; }, [&] { ++ended; });
    EXPECT_EQ(body, 1) << "the first step runs at once";
    // Two further frames bring body to 3; then the condition fails and the end callback runs once,
    // although frames remain.
    Step(5);
    EXPECT_EQ(body, 3);
    EXPECT_EQ(ended, 1);
}

TEST_F(RoutinesTest, WaitUntilFiresOnTheFirstFrameTheConditionHolds) {
    bool open = false;
    int calls = 0;
    Routines::WaitUntil(owner, [&] { return open; }, [&] { ++calls; });
    Step(3);
    EXPECT_EQ(calls, 0);
    open = true;
    Step();
    EXPECT_EQ(calls, 1);
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, StopOneAndStopAllOnDisableOrDestroy) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = Routines::WaitSeconds(owner, 0.1f, [&] { ++a; });
    Routines::WaitSeconds(owner, 0.1f, [&] { ++b; });
    Routines::Stop(ha);
    Routines::Stop(ha);  // twice is harmless
    EXPECT_FALSE(Routines::IsRunning(ha));
    // 0.1 s is three frames of 1/30 s, so five frames are enough for the routine that was not
    // stopped.
    Step(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    Routines::WaitSeconds(owner, 0.1f, [&] { ++c; });
    // No frame runs between the two calls, so the routine has to end in the disabling itself;
    // enabling again does not bring it back.
    owner.SetEnabled(false);
    owner.SetEnabled(true);
    Step(5);
    EXPECT_EQ(c, 0) << "disabling the owner ends its routines";

    Entity& other = S().CreateEntity("other");
    auto& o2 = other.AddComponent<Owner>();
    RoutineHandle h = Routines::WaitSeconds(o2, 1.0f, [&] { ++c; });
    other.Destroy();
    Step();
    EXPECT_FALSE(Routines::IsRunning(h));
}

TEST_F(RoutinesTest, InactiveOwnerStartsNothing) {
    Log::SetConsoleEnabled(false);
    owner.GetEntity().SetActive(false);
    int calls = 0;
    RoutineHandle h = Routines::WaitFrames(owner, 1, [&] { ++calls; });
    EXPECT_FALSE(Routines::IsRunning(h));
    Log::SetConsoleEnabled(true);
}

TEST_F(RoutinesTest, MultiStepRoutineKeepsItsOwnState) {
    std::vector<double> times;
    // The body returns true to be called again after its wait and false to end. Counter lets three
    // calls wait 0.5 s each and ends the fourth, which therefore runs at 1.5 s.
    Routines::Start(owner, [&times](Routine& r) {
        times.push_back(Time::GameTime());
        if (r.Counter++ == 3) return false;
        r.WaitSeconds(0.5f);
        return true;
    });
    Step(60);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[1], 0.5, 1e-4);
    EXPECT_NEAR(times[3], 1.5, 1e-4);
}

TEST_F(RoutinesTest, SteadyRoutinesAllocateNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    int fired = 0;
    auto start = [&] {
        // The waits are 1, 2 or 3 frames long, so the four frames stepped after each round finish
        // all 50 before the next round starts.
        for (int i = 0; i < 50; ++i) Routines::WaitFrames(owner, 1 + i % 3, [&fired] { ++fired; });
    };
    for (int i = 0; i < 5; ++i) {  // warm the pool
        start();
        Step(4);
    }
    AllocScope scope;
    for (int i = 0; i < 20; ++i) {
        start();
        Step(4);
    }
    EXPECT_EQ(scope.Delta(), 0u);
    // 5 warm-up rounds and 20 counted rounds of 50 routines each.
    EXPECT_EQ(fired, 25 * 50);
}

}  // namespace
}  // namespace vesk::test
