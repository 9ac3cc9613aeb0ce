/*
 * Checks how queued input events become the state that game code reads in a frame. The tests push
 * events into the shared Input, advance the engine with Step and then query keys, pointer and
 * touches, since a pushed event shows only after the following Step. Events may also come from an
 * installed source object, which the engine calls during its frames.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "scene_fixture.h"

namespace vesk::test {
namespace {

TEST_F(EngineTest, PressedThisFrameIsTrueInExactlyOneFrame) {
    Input& in = Input::Current();
    in.Push(InputEvent::KeyDown(Key::W));
    EXPECT_FALSE(in.GetKey(Key::W)) << "events apply at the start of the next frame";
    Step();
    EXPECT_TRUE(in.GetKey(Key::W));
    EXPECT_TRUE(in.GetKeyDown(Key::W));
    Step();
    EXPECT_TRUE(in.GetKey(Key::W));
    EXPECT_FALSE(in.GetKeyDown(Key::W));
    in.Push(InputEvent::KeyDown(Key::W));  // a repeat while held is not a new press
    Step();
    EXPECT_FALSE(in.GetKeyDown(Key::W));
    in.Push(InputEvent::KeyUp(Key::W));
    Step();
    EXPECT_FALSE(in.GetKey(Key::W));
    EXPECT_TRUE(in.GetKeyUp(Key::W));
    Step();
    EXPECT_FALSE(in.GetKeyUp(Key::W));
}

TEST_F(EngineTest, TapWithinOneFrameStillCountsAsPressed) {
    Input& in = Input::Current();
    in.Push(InputEvent::PointerDown({10, 20}));
    // Both events fall into one frame: the down and up flags are set together, while the held
    // state already ends as released.
    in.Push(InputEvent::PointerUp({10, 20}));
    Step();
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointer());
    EXPECT_EQ(in.PointerPosition(), glm::vec2(10, 20));
}

TEST_F(EngineTest, TouchesGoThroughTheirPhases) {
    Input& in = Input::Current();
    in.Push(InputEvent::Touch(InputEvent::Type::TouchBegin, 7, {100, 100}));
    Step();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.Push(InputEvent::Touch(InputEvent::Type::TouchMove, 7, {110, 90}));
    Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // New position minus old: (110, 90) - (100, 100) = (10, -10).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(10, -10));
    Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.Push(InputEvent::Touch(InputEvent::Type::TouchEnd, 7, {110, 90}));
    Step();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame and is then dropped, so index 0 no longer exists
    // and throws.
    Step();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_THROW(in.GetTouch(0), IndexOutOfRangeError);
}

class Script : public IInputSource {
public:
    void Produce(Input& in) override {
        // The counter is compared before it goes up, so the first call pushes nothing and the
        // second pushes Space.
        if (frame++ == 1) in.Push(InputEvent::KeyDown(Key::Space));
    }
    int frame = 0;
};

TEST_F(EngineTest, ScriptedSourceFeedsTheSameState) {
    Script script;
    Input::Current().SetSource(&script);
    Step();
    EXPECT_FALSE(Input::Current().GetKeyDown(Key::Space));
    Step();
    EXPECT_TRUE(Input::Current().GetKeyDown(Key::Space));
    // The script lives on this test's stack, so Input must let go of it before the test returns.
    Input::Current().SetSource(nullptr);
}

}  // namespace
}  // namespace vesk::test
