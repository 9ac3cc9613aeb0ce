#include <cmath>
#include <string>
#include <vector>

#include "platform/base/alloc_counter.h"
#include "platform/ui/ui_group.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST_F(UiTest, FadeRunsOnUnscaledTimeWhileTheGameIsFrozen) {
    UiImage& img = Image("img", {0.5f, 0.5f}, {0, 0}, {10, 10});
    Time::SetTimeScale(0);
    int completions = 0;
    Tween t = Tweens::Fade(img, 1.0f, 1.0f).From(0.0f).OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(img.Color.a, 0.0f);  // the start value shows at once
    Step(15);
    EXPECT_NEAR(img.Color.a, 0.5f, 1e-4);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    Step(14);
    EXPECT_LT(img.Color.a, 1.0f);
    EXPECT_TRUE(t.IsActive());
    Step(1);
    EXPECT_FLOAT_EQ(img.Color.a, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Step(30);
    EXPECT_EQ(completions, 1);
}

TEST(Ease, EndpointsAndShapes) {
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5) << e;
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);   // undershoots
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

TEST(Tweens, CurveShapesProgress) {
    float v = -1;
    Tweens::Value(10, 20, 1.0f, [&](float x) {
        v = x;
    }).SetCurve(Curve::Linear(0, 1, 1, 0));  // runs backwards
    Tweens::Update(0.25f);
    EXPECT_NEAR(v, 17.5f, 1e-4);
    Tweens::Update(0.75f);
    EXPECT_NEAR(v, 10.0f, 1e-4);
    Tweens::KillAll();
}

TEST(Tweens, LoopTypes) {
    struct Case {
        LoopType type;
        float midSecondLoop;  // 1.5 s into three 1 s loops of 0 → 10
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 5, 10},
        {LoopType::Yoyo, 5, 10},  // forward, back, forward
        {LoopType::Incremental, 15, 30},
    };
    for (const Case& c : cases) {
        float v = -1;
        int done = 0;
        Tween t = Tweens::Value(0, 10, 1.0f, [&](float x) { v = x; }).SetLoops(3, c.type).OnComplete([&] {
            ++done;
        });
        Tweens::Update(1.25f);
        if (c.type == LoopType::Yoyo) {
            EXPECT_NEAR(v, 7.5f, 1e-4);  // coming back
        }
        Tweens::Update(0.25f);
        EXPECT_NEAR(v, c.midSecondLoop, 1e-4) << static_cast<int>(c.type);
        Tweens::Update(1.4f);
        EXPECT_EQ(done, 0);
        Tweens::Update(0.1f);
        EXPECT_NEAR(v, c.atEnd, 1e-4) << static_cast<int>(c.type);
        EXPECT_EQ(done, 1);
        Tweens::Update(5.0f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(Tweens, EndlessLoopsNeverCompleteUntilToldTo) {
    float v = 0;
    int done = 0;
    Tween t = Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; }).SetLoops(-1).OnComplete([&] { ++done; });
    for (int i = 0; i < 300; ++i) Tweens::Update(kFrame);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(done, 0);
    t.Complete();
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(done, 1);
    t.Complete();  // a second time: nothing
    t.Kill();
    EXPECT_EQ(done, 1);

    Tween k = Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; }).OnComplete([&] { ++done; });
    k.Kill();
    Tweens::Update(1.0f);
    EXPECT_EQ(done, 1);  // killed: no completion
}

TEST(Tweens, DelayWaitsBeforeTakingTheStartValue) {
    float v = -1;
    Tweens::Value(2, 4, 1.0f, [&](float x) { v = x; }).SetDelay(0.5f);
    Tweens::Update(0.4f);
    EXPECT_FLOAT_EQ(v, -1);
    Tweens::Update(0.6f);
    EXPECT_NEAR(v, 3.0f, 1e-4);
    Tweens::KillAll();
}

// The breathing pulse of a skill icon: fade to 0.25 in 0.3 s, back to 0 in 0.3 s, forever.
TEST_F(UiTest, EndlessSequenceRepeatsItsSteps) {
    UiImage& img = Image("fill", {0.5f, 0.5f}, {0, 0}, {10, 10});
    img.Color.a = 0;
    Sequence pulse = Tweens::CreateSequence();
    pulse.Append(Tweens::Fade(img, 0.25f, 0.3f)).Append(Tweens::Fade(img, 0.0f, 0.3f)).SetLoops(-1);
    const struct {
        int frames;  // frames since the start
        float alpha;
    } samples[] = {{0, 0}, {9, 0.25f}, {18, 0}, {24, 0.25f * 2 / 3}, {27, 0.25f}, {18 * 34 + 9, 0.25f}};
    int at = 0;
    for (const auto& s : samples) {
        for (; at < s.frames; ++at) Tweens::Update(kFrame);
        EXPECT_NEAR(img.Color.a, s.alpha, 1e-3) << s.frames;
    }
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // members are not separate tweens
    pulse.Kill();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tweens, SequenceWithLoopsCompletesOnceAndFiresItsCallbacksEachLoop) {
    std::vector<std::string> log;
    float a = 0, b = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::Value(0, 1, 0.5f, [&](float x) { a = x; }))
        .Join(Tweens::Value(0, 2, 0.5f, [&](float x) { b = x; }))  // runs alongside
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("cb"); });
    s.SetLoops(2).OnComplete([&] { log.push_back("done"); });
    Tweens::Update(0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_NEAR(b, 1.0f, 1e-4);
    Tweens::Update(0.45f);  // 0.7: past the tweens, before the callback at 0.75
    EXPECT_TRUE(log.empty());
    Tweens::Update(0.1f);  // 0.8: the callback; the second loop began
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
    EXPECT_NEAR(a, 0.1f, 1e-3);
    Tweens::Update(10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "cb", "done"}));
    Tweens::Update(1.0f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(UiTest, KillByTargetStopsItsTweensAndSequences) {
    UiImage& img = Image("img", {0.5f, 0.5f}, {0, 0}, {10, 10});
    UiImage& other = Image("other", {0.5f, 0.5f}, {0, 0}, {10, 10});
    int done = 0;
    Tweens::Fade(img, 0.0f, 1.0f).OnComplete([&] { ++done; });
    Tweens::Scale(img.GetEntity(), 2.0f, 1.0f);
    Tweens::CreateSequence().Append(Tweens::Move(*img.Rect(), {0, 0}, 1.0f));
    Tweens::Fade(other, 0.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(img.GetEntity()), 3);  // by entity: its graphic's, rect's and own tweens
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::Kill(other, true), 1);  // completing: jumps to the end
    EXPECT_FLOAT_EQ(other.Color.a, 0.0f);
}

TEST_F(UiTest, TweenOfADestroyedTargetEndsQuietly) {
    UiImage& img = Image("img", {0.5f, 0.5f}, {0, 0}, {10, 10});
    int done = 0;
    Tween t = Tweens::Fade(img, 0.0f, 1.0f).OnComplete([&] { ++done; });
    // A value tween tied to the image through SetTarget ends with it too.
    int calls = 0;
    Tween v = Tweens::Value(0, 1, 1.0f, [&img, &calls](float x) {
                  img.Color.g = x;  // a use after free under the sanitizers if it ran too late
                  ++calls;
              }).SetTarget(img);
    img.GetEntity().Destroy();
    Step();  // the image goes at the end of this frame
    const int callsWhileAlive = calls;
    Tweens::Update(2.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(v.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(calls, callsWhileAlive);  // never called with the image gone
}

// A burst particle: spread, then fly to a counter; on arrival it stops its own tweens and the next
// particle starts. Callbacks that kill and start tweens must be safe.
TEST_F(UiTest, CompletionCallbacksMayKillAndStartTweens) {
    UiImage& p = Image("particle", {0, 0}, {0, 0}, {10, 10});
    Ui().UpdateLayout();
    int arrivals = 0;
    Tweens::Move(*p.Rect(), {100, 100}, 0.2f).OnComplete([&] {
        Tweens::Move(*p.Rect(), {500, 900}, 0.3f).OnComplete([&] {
            ++arrivals;
            Tweens::Kill(p.GetEntity());
        });
    });
    Step(6);
    Ui().UpdateLayout();
    EXPECT_NEAR(p.Rect()->ScreenPosition().x, 100, 1e-2);
    Step(10);
    Ui().UpdateLayout();
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(p.Rect()->ScreenPosition().x, 500, 1e-2);
    EXPECT_NEAR(p.Rect()->ScreenPosition().y, 900, 1e-2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tweens, RunningTweensAllocateNothingOnceWarm) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    Curve curve = Curve::Linear(0, 0, 1, 1);
    float v = 0;
    auto burst = [&] {
        for (int i = 0; i < 100; ++i) {
            Sequence s = Tweens::CreateSequence();
            s.Append(Tweens::Value(0, 1, 0.1f, [&](float x) { v = x; }).SetCurve(curve)).AppendCallback([&] {
                v = 2;
            });
        }
        for (int f = 0; f < 10; ++f) Tweens::Update(kFrame);
    };
    burst();  // warm: the pool grows to what a burst needs
    AllocScope scope;
    burst();
    EXPECT_EQ(scope.Delta(), 0u);
    Tweens::KillAll();
}

}  // namespace
}  // namespace vesk::test
