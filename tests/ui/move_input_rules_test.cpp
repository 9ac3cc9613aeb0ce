// While the on-screen stick is held it alone steers, even at rest inside its dead zone: the keys
// and the pad are ignored.
#include "platform/ui/floating_stick.h"
#include "platform/ui/move_input.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

class HeldStickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Entity& area = Widget("stick", {0.5f, 0.5f}, {0, 0}, {0, 0});
        area.GetComponent<UiRect>()->Stretch();
        stick = &area.AddComponent<FloatingStick>();
        stick->Radius = 100;
        Step();
    }
    FloatingStick* stick = nullptr;
};

TEST_F(HeldStickTest, AHeldStickOverridesKeysEvenAtRest) {
    Push(InputEvent::KeyDown(Key::W));
    Step();
    EXPECT_EQ(MoveInput::Read(stick, Input::Current()), glm::vec2(0, 1));  // nothing held: the keys

    const glm::vec2 start{300, 400};
    Push(InputEvent::PointerDown(start));
    Step();
    ASSERT_TRUE(stick->Held());
    EXPECT_EQ(MoveInput::Read(stick, Input::Current()), glm::vec2(0.0f));  // held at rest: stand still
    Push(InputEvent::PointerMove(start + glm::vec2(100, 0)));
    Step();
    const glm::vec2 d = MoveInput::Read(stick, Input::Current());
    EXPECT_NEAR(d.x, 1, 1e-4f);
    EXPECT_NEAR(d.y, 0, 1e-4f);
    Push(InputEvent::PointerUp(start + glm::vec2(100, 0)));
    Push(InputEvent::KeyUp(Key::W));
    Step();
}

}  // namespace
}  // namespace vesk::test
