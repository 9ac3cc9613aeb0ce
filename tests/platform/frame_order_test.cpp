#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/alloc_counter.h"
#include "platform/base/log.h"
#include "scene_fixture.h"

namespace vesk::test {
namespace {

// Spawns a Recorder from its own start-up.
class Spawner : public Component {
    VESK_COMPONENT(Spawner)
public:
    void OnStart() override {
        Entity& e = GetScene().CreateEntity("spawned");
        e.AddComponent<Recorder>("child");
    }
};

// Adds a Recorder during its per-frame step, once.
class LateAdder : public Component {
    VESK_COMPONENT(LateAdder)
public:
    bool done = false;
    void OnUpdate() override {
        if (done) return;
        done = true;
        GetScene().CreateEntity("added").AddComponent<Recorder>("added");
    }
};

TEST_F(EngineTest, StartRunsBeforeTheFirstUpdateAndCreateAtOnce) {
    S().CreateEntity("a").AddComponent<Recorder>("a");
    EXPECT_TRUE(Has("a.create@0"));
    EXPECT_TRUE(Has("a.enable@0"));
    Step();
    EXPECT_LT(IndexOf("a.start@1"), IndexOf("a.fixed@1"));
    EXPECT_LT(IndexOf("a.fixed@1"), IndexOf("a.update@1"));
    EXPECT_LT(IndexOf("a.update@1"), IndexOf("a.late@1"));
}

TEST_F(EngineTest, ComponentMadeDuringAStartUpStartsInTheSameFrame) {
    S().CreateEntity("spawner").AddComponent<Spawner>();
    Step();
    EXPECT_TRUE(Has("child.start@1"));
    // It was created after the fixed pass began, so its first fixed step and update are this frame's.
    EXPECT_TRUE(Has("child.update@1"));
}

TEST_F(EngineTest, ComponentMadeDuringUpdateStartsInStep7AndUpdatesNextFrame) {
    S().CreateEntity("adder").AddComponent<LateAdder>();
    Step();
    EXPECT_TRUE(Has("added.start@1"));
    EXPECT_FALSE(Has("added.update@1"));
    EXPECT_TRUE(Has("added.late@1"));
    Step();
    EXPECT_TRUE(Has("added.update@2"));
}

TEST_F(EngineTest, OneFixedPassPerFrameWithTheScaledDeltaAndNoneAtTimeScaleZero) {
    auto& r = S().CreateEntity("a").AddComponent<Recorder>("a");
    Step(3);
    EXPECT_EQ(r.Fixed, 3);
    EXPECT_FLOAT_EQ(r.LastFixedDelta, 1.0f / 30.0f);

    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "a time-scale change waits for the next frame";
    Step();
    EXPECT_FLOAT_EQ(r.LastFixedDelta, 0.5f / 30.0f);

    Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_EQ(r.Fixed, 4) << "no fixed pass while time stands still";
    EXPECT_EQ(r.Updates, 8) << "per-frame steps still run";
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 30.0f);
}

// The late group is read when the component is registered, so it is set in the constructor.
class Grouped : public Recorder {
    VESK_COMPONENT(Grouped)
public:
    Grouped(std::string tag, LateGroup g) : Recorder(std::move(tag)) { Group = g; }
};

TEST_F(EngineTest, PerFrameStepsRunInCreationOrderAndLateStepsByGroup) {
    S().CreateEntity("g1").AddComponent<Grouped>("iface", LateGroup::Interface);
    S().CreateEntity("g2").AddComponent<Grouped>("frameEnd", LateGroup::FactoryFrameEnd);
    S().CreateEntity("g3").AddComponent<Grouped>("delivery", LateGroup::EventDelivery);
    S().CreateEntity("g4").AddComponent<Grouped>("other", LateGroup::Default);
    Step();

    EXPECT_LT(IndexOf("iface.update@1"), IndexOf("frameEnd.update@1"));
    EXPECT_LT(IndexOf("frameEnd.update@1"), IndexOf("delivery.update@1"));
    EXPECT_LT(IndexOf("delivery.update@1"), IndexOf("other.update@1"));

    const int lastUpdate = IndexOf("other.update@1");
    EXPECT_LT(lastUpdate, IndexOf("delivery.late@1")) << "every per-frame step runs before any late step";
    EXPECT_LT(IndexOf("delivery.late@1"), IndexOf("other.late@1"));
    EXPECT_LT(IndexOf("other.late@1"), IndexOf("iface.late@1"));
    EXPECT_LT(IndexOf("iface.late@1"), IndexOf("frameEnd.late@1"));
}

TEST_F(EngineTest, RenderStepsRunAfterLateStepsInOrder) {
    S().CreateEntity("a").AddComponent<Recorder>("a");
    engine.AddRenderStep(20, [] { Journal().push_back("ui-render"); });
    engine.AddRenderStep(10, [] { Journal().push_back("cameras"); });
    int removable = 0;
    removable = engine.AddRenderStep(15, [&] {
        Journal().push_back("once");
        engine.RemoveRenderStep(removable);  // removing itself while the steps run
    });
    Step();
    EXPECT_LT(IndexOf("a.late@1"), IndexOf("cameras"));
    EXPECT_LT(IndexOf("cameras"), IndexOf("once"));
    EXPECT_LT(IndexOf("once"), IndexOf("ui-render"));
    Journal().clear();
    Step();
    EXPECT_EQ(IndexOf("once"), -1);
    EXPECT_NE(IndexOf("ui-render"), -1);
}

// A step that removes itself runs on to its end with its captures intact (under the address
// sanitizer, freeing the running step's function shows here as a use after free).
TEST_F(EngineTest, ARenderStepThatRemovesItselfKeepsItsCapturesUntilItReturns) {
    auto label = std::make_shared<std::string>("removed");
    int token = 0;
    token = engine.AddRenderStep(5, [this, &token, label] {
        engine.RemoveRenderStep(token);
        Journal().push_back(*label);
    });
    Step();
    EXPECT_NE(IndexOf("removed"), -1);
    EXPECT_EQ(label.use_count(), 1);  // the step is gone after the walk
    Journal().clear();
    Step();
    EXPECT_EQ(IndexOf("removed"), -1);
}

TEST_F(EngineTest, DisabledComponentsAndInactiveEntitiesGetNoSteps) {
    auto& a = S().CreateEntity("a").AddComponent<Recorder>("a");
    Entity& eb = S().CreateEntity("b");
    auto& b = eb.AddComponent<Recorder>("b");
    Step();
    a.SetEnabled(false);
    eb.SetActive(false);
    EXPECT_TRUE(Has("a.disable@1"));
    EXPECT_TRUE(Has("b.disable@1"));
    Step(2);
    EXPECT_EQ(a.Updates, 1);
    EXPECT_EQ(b.Updates, 1);
    eb.SetActive(true);
    Step();
    EXPECT_EQ(b.Updates, 2);
    EXPECT_FALSE(Has("b.start@4")) << "start-up runs once in a component's life";
}

// Starts and counts its start-ups; nothing per frame (it allocates nothing itself).
class Waker : public Component {
    VESK_COMPONENT(Waker)
public:
    static inline int Started = 0;
    bool Throw = false;
    void OnStart() override {
        ++Started;
        if (Throw) throw std::runtime_error("bad start");
    }
};

TEST_F(EngineTest, LoadStartUpsRunBeforeTheFirstFrameAndOnlyOnce) {
    S().CreateEntity("a").AddComponent<Recorder>("a");
    S().CreateEntity("spawner").AddComponent<Spawner>();
    ASSERT_TRUE(engine.RunLoadStartups()) << engine.FailureMessage();
    EXPECT_TRUE(Has("a.start@0"));
    EXPECT_TRUE(Has("child.start@0"));  // made by a start-up at load: started at load too
    EXPECT_FALSE(Has("a.update@0"));
    Step();
    EXPECT_FALSE(Has("a.start@1"));
    EXPECT_TRUE(Has("a.update@1"));

    Log::SetConsoleEnabled(false);
    LogCapture log;
    Engine failing;
    failing.ActiveScene().CreateEntity("b").AddComponent<Waker>().Throw = true;
    EXPECT_FALSE(failing.RunLoadStartups());
    EXPECT_EQ(failing.GetExitCode(), ExitCode::RuntimeError);
    EXPECT_TRUE(log.Contains("bad start")) << log.Text();
    EXPECT_FALSE(failing.Frame(1.0 / 30));
    Log::SetConsoleEnabled(true);
}

// A pool's clones, made at load, all wake in one frame (a wave, a kill-all's hit numbers): their
// start-ups are queued in room the scene made while the clones were made.
TEST_F(EngineTest, APoolThatWakesAtOnceQueuesItsStartUpsWithoutAllocating) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    constexpr int kPool = 3000;  // beyond the room a scene starts with
    std::vector<Entity*> pool;
    for (int i = 0; i < kPool; ++i) {
        Entity& e = S().CreateEntity("pooled");
        e.SetActive(false);
        e.AddComponent<Waker>();
        pool.push_back(&e);
    }
    Step();
    Waker::Started = 0;
    const std::uint64_t before = AllocCounter::Count();
    for (Entity* e : pool) e->SetActive(true);
    Step();
    EXPECT_EQ(AllocCounter::Count() - before, 0u);
    EXPECT_EQ(Waker::Started, kPool);
}

}  // namespace
}  // namespace vesk::test
