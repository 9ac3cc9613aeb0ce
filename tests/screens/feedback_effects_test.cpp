// The interface feedback pieces on a bare canvas: coin bursts, the slide switch and bobbing.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "platform/scene/templates.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_image.h"
#include "run/template_pool_system.h"
#include "ui/floating_script.h"
#include "ui/toggle_controller.h"
#include "ui/ui_particle.h"

namespace vesk::test {
namespace {

// Drives coin bursts, the sliding switch and the bobbing motion through the headless UI fixture,
// counting callbacks and reading positions after a set number of frames. A shared particle
// template feeds the pool, and a helper lays out an origin and a target for each burst test. Steps
// advance 1/30 s, so frame counts stand for seconds: 15 frames are half a second. Screen positions
// come from the layout, so it is updated before they are read.
int ParticleTemplate() {
    TemplateStore& store = TemplateStore::Current();
    // A negative id means the store has no template of that name yet. Checking first lets every
    // test call this while only one template is created per store.
    if (store.IdOf("Test Coin Particle") < 0) {
        Entity& e = store.Create("Test Coin Particle");
        e.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {20, 20});
        e.AddComponent<UiImage>();
    }
    return store.IdOf("Test Coin Particle");
}

class FeedbackTest : public UiTest {
protected:
    // Builds the widgets a burst needs and wires them in before the first frame, so the component
    // never steps half set up. The origin and target stay in the fixture for tests that measure
    // positions.
    UIParticle& MakeParticles(int maxCount) {
        Entity& layer = Widget("Layer", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        origin = &Widget("Button", {0.5f, 0.5f}, {0, -600}, {200, 100});
        target = &Widget("Counter", {0.5f, 0.5f}, {-400, 850}, {60, 60});
        UIParticle& p = S().CreateEntity("Particles").AddComponent<UIParticle>();
        p.particleTemplate = ParticleTemplate();
        p.parent = &layer;
        p.originEntity = origin;
        p.targetEntity = target;
        p.maxCount = maxCount;
        Step();
        return p;
    }
    Entity* origin = nullptr;
    Entity* target = nullptr;
};

TEST_F(FeedbackTest, BurstReportsEveryArrivalOnceEvenBeyondTheVisibleLimit) {
    UIParticle& p = MakeParticles(20);
    int arrivals = 0;
    int completed = 0;
    // Stays -1 if completion never runs, which no real arrival count can equal.
    int arrivalsAtCompletion = -1;
    p.CreateParticle(
        50, [&] { ++completed, arrivalsAtCompletion = arrivals; }, [&] { ++arrivals; });
    // Of the 50 coins only 20 get a particle; the other 30 are unseen, yet each must still report
    // its arrival.
    EXPECT_EQ(p.VisibleCount(), 20);
    EXPECT_EQ(p.RemainingCount(), 50);

    // Nothing lands before the shortest spread plus flight (0.4 + 0.5 s) or the shortest delay of
    // an unseen one (0.7 s).
    Step(20);
    EXPECT_EQ(arrivals, 0);
    // Time stands still for the game while the coins fly: they run on real time.
    Time::SetTimeScale(0);
    int maxVisible = 0;
    // 40 more frames bring the total to 60, or 2 s. The loop ends early on completion, so the
    // checks below see the state right at that point.
    for (int i = 0; i < 40 && completed == 0; ++i) {
        Step();
        maxVisible = std::max(maxVisible, p.VisibleCount());
        EXPECT_LE(arrivals, 50);
    }
    EXPECT_LE(maxVisible, 20);
    EXPECT_EQ(arrivals, 50);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(arrivalsAtCompletion, 50) << "completion comes after the last arrival";
    EXPECT_EQ(p.VisibleCount(), 0);
    // Another 40 frames would expose a late or repeated callback.
    Step(40);
    EXPECT_EQ(arrivals, 50);
    EXPECT_EQ(completed, 1);

    // A second burst reuses the pooled particles and ends on its own callbacks only.
    int second = 0;
    // The completion callback may be left empty; only arrivals are reported here.
    p.CreateParticle(3, {}, [&] { ++second; });
    Step(60);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(arrivals, 50);
    Time::SetTimeScale(1);
}

TEST_F(FeedbackTest, ParticlesSpreadAroundTheOriginThenLandOnTheTarget) {
    UIParticle& p = MakeParticles(5);
    // Limits the offset on each axis, so the checks below allow 50 plus half a unit for rounding.
    p.spread = 50;
    Ui().UpdateLayout();
    const glm::vec2 from = R(*origin).ScreenPosition();
    const glm::vec2 to = R(*target).ScreenPosition();
    int arrivals = 0;
    p.CreateParticle(5, {}, [&] { ++arrivals; });
    TemplatePoolSystem::Pool* pool = TemplatePoolSystem::Instance().FindPool(p.particleTemplate);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->outOfPool.size(), 5u);
    // One particle is followed from start to landing. The pool keeps handing out the same entity,
    // so the pointer still serves after it has gone back.
    Entity* first = pool->outOfPool.front().Get();
    ASSERT_NE(first, nullptr);
    // Positions are read from the layout, which headless frames compute on demand.
    Ui().UpdateLayout();
    EXPECT_NEAR(glm::distance(R(*first).ScreenPosition(), from), 0.0f, 1.0f) << "starts on the origin";
    Step(12);  // 0.4 s: at most at the end of its spread
    Ui().UpdateLayout();
    const glm::vec2 spreadAt = R(*first).ScreenPosition();
    EXPECT_LE(std::abs(spreadAt.x - from.x), 50.5f);
    EXPECT_LE(std::abs(spreadAt.y - from.y), 50.5f);
    glm::vec2 last = spreadAt;
    for (int i = 0; i < 60 && arrivals < 5; ++i) {
        Ui().UpdateLayout();
        // Read before each step and only while active, so this keeps the last place seen in flight
        // and not wherever the pooled entity rests.
        if (first->ActiveSelf()) last = R(*first).ScreenPosition();
        Step();
    }
    EXPECT_EQ(arrivals, 5);
    // The two widgets are about 1504 layout units apart (400 across, 1450 up), so the last
    // position must be within about 226 of the counter. It was read before the landing step, hence
    // the wide margin.
    EXPECT_LT(glm::distance(last, to), 0.15f * glm::distance(from, to))
        << "it was closing on the counter when it landed";
    EXPECT_FALSE(first->ActiveSelf()) << "back in its pool";
}

TEST_F(FeedbackTest, EmptyBurstCompletesAtOnceAndSpreadOnlyReportsNothing) {
    UIParticle& p = MakeParticles(10);
    int completed = 0;
    int arrivals = 0;
    p.CreateParticle(
        0, [&] { ++completed; }, [&] { ++arrivals; });
    // Checked without a step: with nothing to wait for, completion runs inside the call itself.
    EXPECT_EQ(completed, 1);
    p.OnlySpread(25, *origin);
    // The visible limit holds here too: 25 asked for, 10 shown.
    EXPECT_EQ(p.VisibleCount(), 10);
    Step(30);
    EXPECT_EQ(p.VisibleCount(), 0) << "each goes back once it has spread";
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(FeedbackTest, SlideSwitchMovesItsKnobAcrossAndFlipsAtTheEnd) {
    Entity& track = Widget("Switch", {0.5f, 0.5f}, {0, 0}, {200, 80});
    UiImage& bg = track.AddComponent<UiImage>();
    Entity& knob = Widget("Knob", {0.5f, 0.5f}, {0, 0}, {60, 60}, &track);
    knob.AddComponent<UiImage>();
    ToggleController& sw = track.AddComponent<ToggleController>();
    // The sprites refer to these textures by address, as the checks below compare. Being static,
    // they outlive the test body and whatever the fixture still holds afterwards.
    static UiTexture on(2, 2, UiTextureFormat::Rgba8), off(2, 2, UiTextureFormat::Rgba8);
    sw.toggleOnBGImage = Sprite::Of(on);
    sw.toggleOffBGImage = Sprite::Of(off);
    sw.toggleBgImage = &bg;
    sw.toggle = &R(track);
    sw.handle = &R(knob);
    sw.speed = 2.0f;  // half a second per slide
    ToggleButton& grip = knob.AddComponent<ToggleButton>();
    grip.toggle = &sw;
    // Gives the controller frames in which to work out the knob size and its two end positions
    // from the rectangles.
    Step(2);

    // Track 200, knob 60: 100 - 30 - 6 either side of the middle.
    EXPECT_FLOAT_EQ(sw.handleSize, 60.0f);
    EXPECT_FLOAT_EQ(sw.onPosX, 64.0f);
    EXPECT_FLOAT_EQ(sw.offPosX, -64.0f);
    EXPECT_FLOAT_EQ(R(knob).AnchoredPosition.x, -64.0f);
    EXPECT_EQ(bg.Image.Texture, &off);

    // Dragging the knob starts the slide; the background shows the new state at once.
    Ui().UpdateLayout();
    const glm::vec2 at = R(knob).ScreenPosition();
    Push(InputEvent::PointerDown(at));
    Step();
    Push(InputEvent::PointerMove(at + glm::vec2(60, 0)));
    Step();
    ASSERT_TRUE(sw.switching);
    EXPECT_EQ(bg.Image.Texture, &on);
    EXPECT_FALSE(sw.isOn) << "the state flips when the knob arrives";
    Push(InputEvent::PointerUp(at + glm::vec2(60, 0)));
    sw.Switching();  // a second start while sliding changes nothing
    float prev = R(knob).AnchoredPosition.x;
    // The slide takes 15 frames at this speed; the limit of 30 ends the loop if the switch never
    // arrives. The knob may pause but must not move back.
    for (int i = 0; i < 30 && sw.switching; ++i) {
        Step();
        EXPECT_GE(R(knob).AnchoredPosition.x, prev);
        prev = R(knob).AnchoredPosition.x;
    }
    EXPECT_FALSE(sw.switching);
    EXPECT_TRUE(sw.isOn);
    EXPECT_FLOAT_EQ(R(knob).AnchoredPosition.x, 64.0f);
    EXPECT_FLOAT_EQ(ToggleController::t, 0.0f);

    // And back.
    sw.Switching();
    // 20 frames are about 0.67 s, longer than the half-second slide.
    Step(20);
    EXPECT_FALSE(sw.isOn);
    EXPECT_FLOAT_EQ(R(knob).AnchoredPosition.x, -64.0f);
    EXPECT_EQ(bg.Image.Texture, &off);
}

TEST_F(FeedbackTest, BobbingFollowsTheCurveAtItsSpeedAndMagnitude) {
    Entity& e = S().CreateEntity("Crystal");
    e.GetTransform().SetLocalPosition({3, 2, -1});
    FloatingScript& f = e.AddComponent<FloatingScript>();
    f.Speed = 2.0f;      // two periods a second
    f.Magnitude = 0.5f;  // half a unit up and down
    // Start beyond any real height, so the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    Step();
    std::vector<float> ys;
    for (int i = 0; i < 60; ++i) {  // 2 s at 30 fps
        Step();
        const glm::vec3 p = e.GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.x, 3.0f);
        EXPECT_FLOAT_EQ(p.z, -1.0f);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        ys.push_back(p.y);
    }
    // The curve swings 0.5 either side of the starting height 2. The margin allows for frames that
    // fall just beside a peak.
    EXPECT_NEAR(hi, 2.5f, 0.05f);
    EXPECT_NEAR(lo, 1.5f, 0.05f);
    // One period is 1 / Speed = 0.5 s = 15 frames.
    for (std::size_t i = 15; i < ys.size(); ++i) EXPECT_NEAR(ys[i], ys[i - 15], 1e-3f) << i;
    // Seven frames are nearly half a period, where a sine can be back at its starting height; four
    // frames are about a quarter, where it is then near a peak. Adding both differences catches
    // movement whatever the phase.
    EXPECT_GT(std::abs(ys[7] - ys[0]) + std::abs(ys[4] - ys[0]), 0.1f) << "it moves within a period";
}

}  // namespace
}  // namespace vesk::test
