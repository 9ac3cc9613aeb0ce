// The gamepad stick stays within the unit square and lets go when the pad leaves; a touch that
// begins and moves within one frame is still reported as begun.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "scene_fixture.h"

namespace vesk::test {
namespace {

InputEvent Connected(bool on) {
    InputEvent c = InputEvent::Axis(0, 0.0f);
    c.type = InputEvent::Type::GamepadConnected;
    c.value = on ? 1.0f : 0.0f;
    return c;
}

TEST_F(EngineTest, TheStickIsClampedAndReleasedWhenThePadLeaves) {
    Input& in = Input::Current();
    in.Clear();
    in.Push(Connected(true));
    struct Case {
        float x, y;
        glm::vec2 expected;
    };
    const Case cases[] = {{3, -7, {1, -1}}, {-1.5f, 0.25f, {-1, 0.25f}}, {0.5f, 0.5f, {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        in.Push(InputEvent::Axis(0, c.x));
        in.Push(InputEvent::Axis(1, c.y));
        Step();
        EXPECT_EQ(in.GamepadLeftStick(), c.expected) << c.x << ", " << c.y;
    }
    InputEvent south = InputEvent::Axis(0, 1.0f);
    south.type = InputEvent::Type::GamepadButton;
    south.button = static_cast<int>(GamepadButton::South);
    in.Push(south);
    Step();
    EXPECT_TRUE(in.GetGamepadButton(GamepadButton::South));
    in.Push(Connected(false));
    Step();
    EXPECT_FALSE(in.GamepadConnected());
    EXPECT_EQ(in.GamepadLeftStick(), glm::vec2(0.0f));  // a pad pulled mid-push does not keep walking
    EXPECT_FALSE(in.GetGamepadButton(GamepadButton::South));
    in.Clear();
}

TEST_F(EngineTest, ATouchThatBeginsAndMovesInOneFrameIsStillBegun) {
    Input& in = Input::Current();
    in.Clear();
    in.Push(InputEvent::Touch(InputEvent::Type::TouchBegin, 3, {10, 10}));
    in.Push(InputEvent::Touch(InputEvent::Type::TouchMove, 3, {15, 10}));
    Step();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, glm::vec2(15, 10));
    in.Clear();
}

}  // namespace
}  // namespace vesk::test
