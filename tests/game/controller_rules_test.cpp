/*
 * Drives the shipped game with pushed pointer and key events and checks which of them
 * PlayerController::ReadDirection follows. The test presses and drags the stick, adds a key on
 * top, then lets the key go while the pointer stays down. A frame is stepped after each event so
 * that it is taken in before the direction is read.
 */
#include <gtest/gtest.h>

#include "characters/player_controller.h"
#include "game/run_scene.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/floating_stick.h"
#include "platform/ui/ui_canvas.h"

namespace vesk {
namespace {

// The keys take over from a held on-screen stick while any of them is down, and give it back.
TEST(RunSceneTest, KeysOverrideAHeldStick) {
    Random::Engine().Seed(2);
    UiScreen::SetSize({540, 960});
    Engine engine;
    LoadGameContent(VESK_ASSETS_DIR, engine);
    RegisterGameScenes(engine, RunSceneOptions{});
    engine.LoadScene(0);
    auto step = [&engine](int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    };
    step(10);
    FloatingStick* stick = engine.ActiveScene().FindComponent<FloatingStick>(true);
    ASSERT_NE(stick, nullptr);
    Input& in = Input::Current();
    const glm::vec2 press{270, 300};
    in.Push(InputEvent::PointerDown(press));
    step(1);
    in.Push(InputEvent::PointerMove(press + glm::vec2(400, 0)));
    step(1);
    ASSERT_TRUE(stick->Held());
    const glm::vec2 byStick = PlayerController::ReadDirection(stick, in);
    EXPECT_NEAR(byStick.x, 1.0f, 1e-4f);

    in.Push(InputEvent::KeyDown(Key::W));
    step(1);
    const glm::vec2 byKeys = PlayerController::ReadDirection(stick, in);
    // An x of 0 shows that the key replaces the held stick rather than being added to it.
    EXPECT_NEAR(byKeys.x, 0.0f, 1e-4f);
    EXPECT_NEAR(byKeys.y, 1.0f, 1e-4f);

    in.Push(InputEvent::KeyUp(Key::W));
    step(1);
    EXPECT_NEAR(PlayerController::ReadDirection(stick, in).x, 1.0f, 1e-4f);
    in.Push(InputEvent::PointerUp(press + glm::vec2(400, 0)));
    step(1);
    // Input::Current() is shared beyond this test's engine, so it is emptied for the next test.
    in.Clear();
}

}  // namespace
}  // namespace vesk
