// Each ease has its own shape between the ends (the ends alone do not tell them apart), and a
// tween's delay counts in its length, alone and inside a sequence.
#include <gtest/gtest.h>

#include "platform/ui/tween.h"

namespace vesk {
namespace {

TEST(EaseRules, InnerPointsOfEachShape) {
    struct Case {
        Ease ease;
        float at25, at50, at75;
    };
    const Case cases[] = {
        {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
        {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
        {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
        {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
        {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
        {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
        {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
        {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
        {Ease::OutBounce, 0.4726563f, 0.765625f, 0.9726563f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.at75, 1e-5f);
    }
}

TEST(TweenRules, ADelayedTweenCompletesAfterItsDelayAndDuration) {
    int done = 0;
    float v = 0;
    Tweens::Value(0, 1, 1.0f, [&](float x) { v = x; }).SetDelay(0.5f).OnComplete([&] { ++done; });
    Tweens::Update(1.4f);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(v, 0.9f, 1e-4f);
    Tweens::Update(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(v, 1.0f);
    Tweens::KillAll();
}

TEST(TweenRules, ADelayedMemberHoldsBackWhatFollowsItInASequence) {
    float first = 0, second = -1;
    Tweens::CreateSequence()
        .Append(Tweens::Value(0, 1, 1.0f, [&](float x) { first = x; }).SetDelay(0.5f))
        .Append(Tweens::Value(0, 1, 1.0f, [&](float x) { second = x; }));
    Tweens::Update(1.4f);
    EXPECT_NEAR(first, 0.9f, 1e-4f);
    EXPECT_LE(second, 0.0f);  // not begun before its predecessor's delay and duration are over
    Tweens::Update(0.6f);     // 2.0 s: half way through the second
    EXPECT_NEAR(second, 0.5f, 1e-4f);
    Tweens::KillAll();
}

}  // namespace
}  // namespace vesk
