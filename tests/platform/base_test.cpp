/*
 * Checks curves, random numbers, callback lists and layer tables, each through its public calls
 * alone. Every test builds its own objects, so the tests share no state and can run in any order.
 * Expected values are worked out by hand or follow from a fixed seed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/callback_list.h"
#include "platform/base/curve.h"
#include "platform/base/random.h"
#include "platform/scene/layers.h"

namespace vesk {
namespace {

TEST(CurveTest, HermiteBetweenKeysAndWrapModes) {
    Curve line = Curve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0) << "clamped before";
    EXPECT_FLOAT_EQ(line.Evaluate(3), 4) << "clamped after";

    // Flat tangents: smoothstep-shaped ease, 0.5 in the middle, below linear at a quarter.
    Curve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With zero tangents the Hermite curve is 3t² - 2t³; at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6);

    struct Case {
        CurveWrap wrap;
        float t;
        float expected;
    };
    const Case cases[] = {
        {CurveWrap::Loop, 2.5f, 1.0f},      // 2.5 wraps to 0.5 of the line 0..2 -> 1
        {CurveWrap::Loop, -0.5f, 3.0f},     // -0.5 wraps to 1.5
        {CurveWrap::PingPong, 2.5f, 3.0f},  // bounces back to 1.5
        {CurveWrap::PingPong, 4.5f, 1.0f},  // second lap forward at 0.5
        {CurveWrap::Clamp, 9.0f, 4.0f},
    };
    for (const Case& c : cases) {
        Curve k = Curve::Linear(0, 0, 2, 4);
        k.SetWrap(c.wrap, c.wrap);
        EXPECT_NEAR(k.Evaluate(c.t), c.expected, 1e-5) << "wrap " << static_cast<int>(c.wrap) << " t " << c.t;
    }
    EXPECT_FLOAT_EQ(Curve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(Curve::Constant(7).Evaluate(-3), 7);

    Curve stepped({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 1) << "an infinite tangent holds the value";
}

TEST(RandomTest, SeededStreamsRepeatAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // Different seeds may still agree on a single draw, so one mismatch in the hundred is
        // enough.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
    Random r(7);
    int hist[5] = {};
    for (int i = 0; i < 10000; ++i) {
        float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LT(f, 3.0f);
        int k = r.Range(0, 5);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 5);
        hist[k]++;
        glm::vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    // 10000 draws over 5 values average 2000 each with a standard deviation of 40, so 200 leaves
    // five deviations of room.
    for (int h : hist) EXPECT_NEAR(h, 2000, 200);
    EXPECT_EQ(r.Range(4, 4), 4);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(CallbackListTest, RemoveDuringInvokeIsSafe) {
    CallbackList<int> list;
    std::vector<int> seen;
    // The first callback captures this by reference because the token is known only once the
    // second Add returns.
    CallbackList<int>::Token second = 0;
    list.Add([&](int v) {
        seen.push_back(v);
        list.Remove(second);
    });
    second = list.Add([&](int v) { seen.push_back(v * 10); });
    list.Add([&](int v) {
        seen.push_back(v * 100);
        list.Add([&](int w) { seen.push_back(-w); });  // first called next time
    });
    list.Invoke(1);
    // The second callback is removed before its turn, and the one added during the walk waits for
    // the next Invoke.
    EXPECT_EQ(seen, (std::vector<int>{1, 100}));
    EXPECT_FALSE(list.Remove(second));
    seen.clear();
    list.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 200, -2}));
    // Three added, one removed, and one more added by each of the two invokes: 3 - 1 + 2 = 4.
    EXPECT_EQ(list.Count(), 4);
}

TEST(LayersTest, NamesMasksAndSymmetricMatrix) {
    Layers l;
    EXPECT_EQ(l.NameToLayer("Default"), 0);
    EXPECT_EQ(l.NameToLayer("UI"), 5);
    EXPECT_EQ(l.NameToLayer("nope"), -1);
    l.SetName(20, "Enemy");
    // An unknown name adds no bit to the mask.
    EXPECT_EQ(l.GetMask({"Enemy", "UI", "nope"}), (1u << 20) | (1u << 5));
    l.SetCollision(20, 8, false);
    EXPECT_FALSE(l.Collides(8, 20));
    EXPECT_TRUE(l.Collides(20, 20));
    EXPECT_THROW(l.SetName(32, "x"), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace vesk
