/*
 * Checks timers, delayed actions, sequences, per-frame loops, singletons and scene transitions by
 * stepping the engine a fixed number of frames. The step counts rest on 30 frames per second, so
 * 30 steps are one second and a wait can be tested on the frame before it ends and on the frame it
 * ends. Callbacks only record counts, times or flags, which are compared after the steps. Other
 * tests end an owner, a target or a sequence while a wait is pending, where a late callback would
 * reach something already gone. The timer tests need no engine and pass the elapsed time directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/routine_extensions.h"
#include "core/singleton.h"
#include "core/transition.h"
#include "core/vesk_extension.h"
#include "core/vesk_gizmo_helper.h"
#include "core/vesk_routine.h"
#include "core/vesk_timer.h"
#include "core_fixture.h"
#include "platform/base/log.h"
#include "platform/scene/routines.h"

namespace vesk::test {
namespace {

TEST(VeskTimer, CompletesOnceUntilRestarted) {
    VeskTimer t(1.0f);
    int notified = 0;
    t.CompletedEvent.Add([&notified] { ++notified; });
    EXPECT_FALSE(t.Update(0.6f));
    EXPECT_FALSE(t.Done());
    // The sum of 1.2 passes the duration, and the time is held at 1.0. The event is raised on this
    // crossing.
    EXPECT_TRUE(t.Update(0.6f));
    EXPECT_FLOAT_EQ(t.Time(), 1.0f);
    EXPECT_EQ(notified, 1);
    // A finished timer keeps returning true but does not raise the event again.
    EXPECT_TRUE(t.Update(0.6f));
    EXPECT_EQ(notified, 1);
    t.Restart();
    EXPECT_FALSE(t.Update(0.5f));
    EXPECT_EQ(t.ToString(), "0.5/1");
    EXPECT_TRUE(t.Update(0.5f));
    EXPECT_EQ(notified, 2);
    // This restart also replaces the duration, so 1.5 seconds are no longer enough.
    t.Restart(2.0f);
    EXPECT_FALSE(t.Update(1.5f));
    EXPECT_EQ(notified, 2);
}

TEST(VeskTimer, NormalizedTimes) {
    struct Case {
        float elapsed, normalized, pingPong;
    };
    // With a duration of 2, the ping-pong value climbs to 1 at the halfway point and falls back to
    // 0 at the end. At 1.5 the normalized time is 0.75, and (1 - 0.75) * 2 = 0.5.
    for (const Case& c : {Case{0.25f, 0.125f, 0.25f}, Case{0.5f, 0.25f, 0.5f}, Case{1.0f, 0.5f, 1.0f},
                          Case{1.5f, 0.75f, 0.5f}, Case{2.0f, 1.0f, 0.0f}, Case{5.0f, 1.0f, 0.0f}}) {
        VeskTimer t(2.0f);
        t.Update(c.elapsed);
        EXPECT_FLOAT_EQ(t.NormalizedTime(), c.normalized) << c.elapsed;
        EXPECT_FLOAT_EQ(t.NormalizedTimePingPong(), c.pingPong) << c.elapsed;
    }
    // Dividing 0 by 0 would give NaN, so a timer without duration has to count as finished from
    // the start.
    VeskTimer zero(0.0f);
    EXPECT_TRUE(zero.Done());
    EXPECT_FLOAT_EQ(zero.NormalizedTime(), 1.0f);  // not NaN
}

using RoutineTest = CoreEngineTest;

TEST_F(RoutineTest, SequenceLoopRunsEachEntryAfterItsDelayInGameTime) {
    std::vector<std::pair<char, double>> calls;
    VeskRoutineSequence seq;
    seq.Append(1.0f, [&calls] { calls.emplace_back('A', Time::GameTime()); }).Append(2.0f, [&calls] {
        calls.emplace_back('B', Time::GameTime());
    });
    // Each delay starts when the entry before it has run. The first pass calls at 1 and 1 + 2 = 3,
    // and the second pass goes on from there with 4 and 6.
    seq.StartLoop(2);
    // 240 steps are 8 seconds, 2 more than the last expected call, so a third pass would show up
    // as an extra call at 7.
    Step(240);
    const std::vector<std::pair<char, double>> expected{{'A', 1.0}, {'B', 3.0}, {'A', 4.0}, {'B', 6.0}};
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].first, expected[i].first);
        EXPECT_NEAR(calls[i].second, expected[i].second, 1e-4) << i;
    }
    EXPECT_FALSE(seq.Running());
    EXPECT_NE(VeskGizmoHelper::Existing(), nullptr);  // the sequence ran on the helper
}

TEST_F(RoutineTest, SequenceCountsAndStopping) {
    int a = 0;
    VeskRoutineSequence seq;
    seq.Stop();  // before any start: nothing
    seq.Append(0.5f, [&a] { ++a; });
    // A count of 0 starts nothing, while a negative count repeats until the sequence is stopped.
    seq.StartLoop(0);
    EXPECT_FALSE(seq.Running());
    seq.StartLoop(-1);
    Step(15 * 7);  // 3.5 s: seven entries of 0.5 s
    EXPECT_EQ(a, 7);
    seq.Stop();
    // Two more seconds would have room for four calls if the stop had not worked.
    Step(60);
    EXPECT_EQ(a, 7);

    VeskRoutineSequence empty;
    empty.StartLoop(-1);  // would never yield if it kept looping
    EXPECT_FALSE(empty.Running());

    int b = 0;
    {
        VeskRoutineSequence scoped;
        scoped.Append(0.1f, [&b] { ++b; });
        scoped.StartLoop(-1);
        // The second start does not replace the first, so the destructor must end both routines.
        // One left running would use a destroyed sequence and the captured counter.
        scoped.StartLoop(-1);  // two routines now refer to it
        // One step is about 0.033 seconds, less than the delay of 0.1, so both waits are still
        // pending when the scope ends.
        Step(1);
    }
    Step(30);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(Routines::ActiveCount(), 0);
}

TEST_F(RoutineTest, ActionCanStopItsOwnSequence) {
    VeskRoutineSequence seq;
    int a = 0, b = 0;
    seq.Append(0.0f,
               [&] {
                   ++a;
                   // The action stops the sequence that is calling it. The sequence must notice
                   // this before going on to the next entry, which has no delay either.
                   seq.Stop();
               })
        .Append(0.0f, [&b] { ++b; });
    seq.Start();
    Step(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(RoutineTest, GameTimeWaitsPauseAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    Host& host = MakeHost();
    Entity& panel = engine.ActiveScene().CreateEntity("panel");
    Time::SetTimeScale(0);
    Step(1);
    bool gameFired = false, realFired = false;
    // This wait counts game time, while the delayed SetActive below counts real time. Both ask for
    // one second, so only the clock differs.
    RoutineExtensions::WaitSecondsToExecute(host, 1.0f, [&gameFired] { gameFired = true; });
    VeskExtension::SetActive(panel, false, 1.0f, [&realFired] { realFired = true; });
    // 29 steps stay just short of a second, and the single step after them completes it.
    Step(29);
    EXPECT_FALSE(realFired);
    EXPECT_TRUE(panel.ActiveSelf());
    Step(1);
    EXPECT_TRUE(realFired);
    EXPECT_FALSE(panel.ActiveSelf());
    Step(60);
    EXPECT_FALSE(gameFired);
    Time::SetTimeScale(1);
    // Game time stood still until now, so the wait still needs its full 30 steps.
    Step(29);
    EXPECT_FALSE(gameFired);
    Step(1);
    EXPECT_TRUE(gameFired);
}

TEST_F(RoutineTest, DelayedActivationOfADestroyedEntityDoesNothing) {
    Entity& panel = engine.ActiveScene().CreateEntity("panel");
    bool completed = false;
    // The helper starts the wait and the panel is only its target, so the wait can outlast the
    // panel. When it ends, the missing target must cancel the completion call as well.
    VeskGizmoHelper::Instance().SetActive(panel, false, 0.5f, [&completed] { completed = true; });
    panel.Destroy();
    Step(30);
    EXPECT_FALSE(completed);
}

// Starts a frame wait from its first per-frame step and notes the frame of the call.
class FrameWaiter : public VeskComponent {
    VESK_COMPONENT(FrameWaiter)
public:
    int Frames = 0;
    // -1 marks a frame that has not been noted yet.
    std::int64_t StartedAt = -1, CalledAt = -1;
    void OnUpdate() override {
        // The wait must be started only once, although this method runs again in later frames.
        if (StartedAt >= 0) return;
        StartedAt = Time::FrameCount();
        // The callback writes through this, so the component has to live until the wait is over.
        // The test destroys the entity only after its eight steps.
        RoutineExtensions::WaitFramesToExecute(*this, Frames, [this] { CalledAt = Time::FrameCount(); });
    }
};

TEST_F(RoutineTest, WaitFramesToExecuteCallsThatManyFramesAfterTheStart) {
    for (int frames : {0, 1, 2, 5}) {
        FrameWaiter& w = engine.ActiveScene().CreateEntity("w").AddComponent<FrameWaiter>();
        w.Frames = frames;
        Step(8);
        // If the callback never came, CalledAt would still be -1 and the difference negative,
        // which matches no case.
        EXPECT_EQ(w.CalledAt - w.StartedAt, frames) << frames;
        w.GetEntity().Destroy();
    }
}

TEST_F(RoutineTest, ExecuteWhileRunsNowAndPerFrameUntilTheConditionFails) {
    Host& host = MakeHost();
    int done = 0, ended = 0;
    // The arguments after the host are the action, the condition to go on and the completion. The
    // count reaches 3 in a later frame, the condition fails, and the completion runs once.
    WhileRoutine w = RoutineExtensions::ExecuteWhile(
        host, [&done] { ++done; }, [&done] { return done < 3; }, [&ended] { ++ended; });
    EXPECT_EQ(done, 1);  // the first step runs at once
    Step(1);
    EXPECT_EQ(done, 2);
    Step(5);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(w.Running());

    int ticks = 0, completed = 0;
    WhileRoutine exitOnly = RoutineExtensions::ExecuteWhile(
        host, [&ticks] { ++ticks; }, [] { return true; }, [&completed] { ++completed; });
    WhileRoutine stopped = RoutineExtensions::ExecuteWhile(
        host, [&ticks] { ++ticks; }, [] { return true; }, [&completed] { ++completed; });
    Step(1);
    // The two loops are set up alike with a condition that never fails, so the way they are ended
    // is the only difference. Exit ends the loop silently.
    exitOnly.Exit();
    stopped.Stop();
    const int ticksAtStop = ticks;
    Step(3);
    EXPECT_EQ(ticks, ticksAtStop);
    EXPECT_EQ(completed, 1);  // only Stop calls the completion
}

// A second singleton type, used to show that a component already placed in a scene is taken as the
// instance.
class Solo : public Singleton<Solo> {
    VESK_COMPONENT(Solo)
};

TEST_F(RoutineTest, SingletonIsMadeOnceSurvivesSceneChangesAndIsRemadeWhenDestroyed) {
    engine.SetSceneList({"one", "two"});
    engine.RegisterSceneBuilder("one", [](Scene&) {});
    engine.RegisterSceneBuilder("two", [](Scene&) {});
    engine.LoadScene(0);

    VeskGizmoHelper& helper = VeskGizmoHelper::Instance();
    EXPECT_EQ(&VeskGizmoHelper::Instance(), &helper);
    EXPECT_EQ(helper.GetEntity().Name(), "VeskGizmoHelper (Singleton)");
    engine.LoadScene(1);
    Step(1);
    EXPECT_EQ(&VeskGizmoHelper::Instance(), &helper);
    // The helper follows the change of scene: it now belongs to the new active scene instead of
    // staying behind in the old one.
    EXPECT_EQ(&helper.GetScene(), &engine.ActiveScene());

    // An existing component is adopted and kept across scene changes.
    Entity& placed = engine.ActiveScene().CreateEntity("placed");
    Solo& solo = placed.AddComponent<Solo>();
    // Instance looks for an existing component before making one. Adopting it also marks its
    // entity to survive scene changes.
    EXPECT_EQ(&Solo::Instance(), &solo);
    EXPECT_TRUE(placed.SurvivesSceneChange());

    helper.GetEntity().Destroy();
    Step(1);
    // Existing only looks and never creates, so it has to be asked before the Instance call that
    // makes a new helper.
    EXPECT_EQ(VeskGizmoHelper::Existing(), nullptr);
    VeskGizmoHelper& fresh = VeskGizmoHelper::Instance();
    EXPECT_TRUE(fresh.IsActiveAndEnabled());
    EXPECT_EQ(engine.ActiveScene().FindEntity("VeskGizmoHelper (Singleton)"), &fresh.GetEntity());
}

TEST_F(RoutineTest, TransitionLoadsTheNextSceneAndReportsWhenThereIsNone) {
    engine.SetSceneList({"intro", "run"});
    // The scene starts with a Transition in it, so loading it is enough to move on to index 1
    // within a few steps.
    engine.RegisterSceneBuilder("intro", [](Scene& s) { s.CreateEntity("go").AddComponent<Transition>(); });
    engine.RegisterSceneBuilder("run", [](Scene&) {});
    engine.LoadScene(0);
    Step(3);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);

    LogCapture log;
    // An error is expected here, so the console is silenced while the capture still counts it. The
    // setting is global and is turned back on after the steps.
    Log::SetConsoleEnabled(false);
    // Scene 1 is the last in the list, so there is nothing to load. The active scene must stay,
    // with exactly one error logged over the three steps.
    engine.ActiveScene().CreateEntity("last").AddComponent<Transition>();
    Step(3);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace vesk::test
