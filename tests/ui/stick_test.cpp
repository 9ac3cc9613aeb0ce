/*
 * Checks how a drag becomes a direction, first as plain arithmetic, then through a stick built
 * from widgets, and last in the reader that combines keys and gamepad. The widget tests push
 * pointer or touch events and call Step before looking, since the events take effect in that
 * frame. MoveInput is tested on a local Input, where BeginFrame plays the same part and held keys
 * and axis values carry over from one check to the next.
 */
#include <glm/geometric.hpp>

#include "platform/ui/floating_stick.h"
#include "platform/ui/move_input.h"
#include "platform/ui/ui_button.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

// Compares each axis on its own and does not stop the test, so one failure can show both
// components.
void ExpectVec(glm::vec2 got, glm::vec2 want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

// Inside the dead zone the result is zero; from its edge on, the offset is divided by the radius
// without rescaling. {15, 0} therefore gives 0.15 rather than starting again from 0, and {50, 50},
// about 70.7 long, gives {0.5, 0.5}. Beyond the radius only the angle counts: {-300, -400} is 500
// long and becomes {-0.6, -0.8}.
TEST(FloatingStickMath, DeadZoneAndNormalisation) {
    const struct {
        glm::vec2 offset;
        glm::vec2 direction;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{10, 0}, {0, 0}},
        {{0, -14.9f}, {0, 0}},  // inside 0.15 of 100
        {{15, 0}, {0.15f, 0}},
        {{50, 50}, {0.5f, 0.5f}},
        {{-60, 80}, {-0.6f, 0.8f}},
        {{300, 0}, {1, 0}},
        {{-300, -400}, {-0.6f, -0.8f}},  // past the rim: unit length
    };
    for (const auto& c : cases) {
        const glm::vec2 d = FloatingStick::DirectionFor(c.offset, 100.0f, 0.15f);
        ExpectVec(d, c.direction);
        // The small allowance is for float rounding when a vector is normalised.
        EXPECT_LE(glm::length(d), 1.0f + 1e-6f);
    }
}

class StickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Entity& area = Widget("stick", {0.5f, 0.5f}, {0, 0}, {0, 0});
        area.GetComponent<UiRect>()->Stretch();
        Entity& ring = Widget("ring", {0.5f, 0.5f}, {0, 0}, {200, 200}, &area);
        // Ring and knob take no raycasts, so the stretched area beneath them is what receives
        // presses.
        ring.AddComponent<UiImage>().RaycastTarget = false;
        Entity& knob = Widget("knob", {0.5f, 0.5f}, {0, 0}, {80, 80}, &ring);
        knob.AddComponent<UiImage>().RaycastTarget = false;
        stick = &area.AddComponent<FloatingStick>();
        stick->Background = ring.GetComponent<UiRect>();
        stick->Handle = knob.GetComponent<UiRect>();
        // One frame runs before each test body; the first test relies on the ring being inactive
        // by then.
        Step();
    }
    UiRect& Ring() { return *stick->Background; }
    UiRect& Knob() { return *stick->Handle; }
    // Set in SetUp and not owned by the fixture: the component belongs to the area entity. Ring()
    // and Knob() dereference it unchecked.
    FloatingStick* stick = nullptr;
};

TEST_F(StickTest, AppearsWherePressedAndFollowsTheDrag) {
    EXPECT_FALSE(Ring().GetEntity().ActiveSelf());
    const glm::vec2 start{300, 400};
    Push(InputEvent::PointerDown(start));
    Step();
    EXPECT_TRUE(stick->Held());
    EXPECT_TRUE(Ring().GetEntity().ActiveSelf());
    ExpectVec(Ring().ScreenPosition(), start, "ring at the press");
    ExpectVec(stick->Direction(), {0, 0}, "no drag yet");
    Push(InputEvent::PointerMove(start + glm::vec2(10, 5)));  // within the dead zone
    Step();
    ExpectVec(stick->Direction(), {0, 0}, "dead zone");
    // Offsets count from the press, not from the previous move: {30, -40} over a radius of 100
    // gives {0.3, -0.4}.
    Push(InputEvent::PointerMove(start + glm::vec2(30, -40)));
    Step();
    ExpectVec(stick->Direction(), {0.3f, -0.4f}, "half way");
    Push(InputEvent::PointerMove(start + glm::vec2(0, 500)));
    Step();
    ExpectVec(stick->Direction(), {0, 1}, "past the rim");
    // The layout is brought up to date before the knob's screen position is read.
    Ui().UpdateLayout();
    ExpectVec(Knob().ScreenPosition(), start + glm::vec2(0, 100), "knob stays on the rim");
    // The release comes 500 pixels from the press, far outside the ring, and must still end the
    // hold.
    Push(InputEvent::PointerUp(start + glm::vec2(0, 500)));
    Step();
    EXPECT_FALSE(stick->Held());
    EXPECT_FALSE(Ring().GetEntity().ActiveSelf());
    ExpectVec(stick->Direction(), {0, 0}, "released");
}

TEST_F(StickTest, RadiusIsInCanvasUnits) {
    UiScreen::SetSize({540, 960});  // half scale: 50 pixels are 100 canvas units, the full radius
    // Begin, move and end carry the same touch id, 3, so they belong to one finger. Without the
    // canvas scale the 50-pixel drag would give only 0.5.
    Push(InputEvent::Touch(InputEvent::Type::TouchBegin, 3, {100, 100}));
    Step();
    Push(InputEvent::Touch(InputEvent::Type::TouchMove, 3, {150, 100}));
    Step();
    ExpectVec(stick->Direction(), {1, 0});
    Push(InputEvent::Touch(InputEvent::Type::TouchEnd, 3, {150, 100}));
    Step();
    EXPECT_FALSE(stick->Held());
}

TEST_F(StickTest, PressOnAnotherWidgetDoesNotTakeTheStick) {
    Entity& b = Widget("button", {0.5f, 0.5f}, {0, 0}, {200, 200});
    b.AddComponent<UiImage>();
    UiButton& button = b.AddComponent<UiButton>();
    // The button spans 440 to 640 across and 860 to 1060 up, so this click hits it, while the
    // later press at {100, 100} falls on the bare stick area.
    Click({540, 960});
    EXPECT_EQ(button.ClickCount(), 1);
    EXPECT_FALSE(stick->Held());
    Push(InputEvent::PointerDown({100, 100}));
    Step();
    EXPECT_TRUE(stick->Held());
}

TEST(MoveInput, KeysGamepadAndStick) {
    Input in;
    in.Push(InputEvent::KeyDown(Key::W));
    in.Push(InputEvent::KeyDown(Key::Right));
    in.BeginFrame();
    // W and Right add up to {1, 1}, of length √2; scaled to unit length, each component is √0.5,
    // about 0.707.
    const float h = std::sqrt(0.5f);
    ExpectVec(MoveInput::Read(nullptr, in), {h, h}, "diagonal keys");
    // No key is ever released here: Left cancels the held Right, and W alone is left.
    in.Push(InputEvent::KeyDown(Key::Left));
    in.BeginFrame();
    ExpectVec(MoveInput::Read(nullptr, in), {0, 1}, "opposite keys cancel");

    InputEvent pad{InputEvent::Type::GamepadConnected};
    pad.value = 1;
    in.Push(pad);
    in.Push(InputEvent::Axis(0, 0.1f));  // inside the pad's dead zone: the keys still steer
    in.BeginFrame();
    ExpectVec(MoveInput::Read(nullptr, in), {0, 1}, "pad at rest");
    // W is still down, yet y must be 0: a deflected pad replaces the keys instead of adding to
    // them. The deflection of 0.5 comes through unscaled.
    in.Push(InputEvent::Axis(0, -0.5f));
    in.Push(InputEvent::Axis(1, 0.0f));
    in.BeginFrame();
    ExpectVec(MoveInput::Read(nullptr, in), {-0.5f, 0}, "pad deflected wins over keys");
    in.Push(InputEvent::Axis(0, 1.0f));
    in.Push(InputEvent::Axis(1, 1.0f));
    in.BeginFrame();
    ExpectVec(MoveInput::Read(nullptr, in), {h, h}, "pad corner clamped to the unit circle");
}

}  // namespace
}  // namespace vesk::test
