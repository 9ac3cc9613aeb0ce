#include <gtest/gtest.h>

#include "characters/player_controller.h"
#include "characters/player_script.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "screen_taps.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/floating_stick.h"
#include "platform/ui/ui_canvas.h"

namespace vesk {
namespace {

/// The shipped run scene on a phone-sized screen, ten frames in, with its on-screen stick.
class RunSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Engine().Seed(2);
        UiScreen::SetSize({540, 960});
        LoadGameContent(VESK_ASSETS_DIR, engine);
        RegisterGameScenes(engine, RunSceneOptions{});
        engine.LoadScene(0);
        Step(10);
        // The run starts frozen: the first touch, a starting skill, and the touch that starts time.
        test::StartRunThroughScreens(engine.ActiveScene(), [this] { Step(1); }, {270, 300});
        Step(2);
        stick = engine.ActiveScene().FindComponent<FloatingStick>(true);
        ASSERT_NE(stick, nullptr) << "the run scene has an on-screen stick";
    }
    void TearDown() override { Input::Current().Clear(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }
    Engine engine;
    FloatingStick* stick = nullptr;
};

// A press and a drag on the screen steer the hero through the on-screen stick, as on a phone.
TEST_F(RunSceneTest, OnScreenStickSteersTheHero) {
    GameManager* game = engine.ActiveScene().FindComponent<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Player(), nullptr);

    const glm::vec3 before = game->Player()->Position();
    const glm::vec2 press{270, 300};
    Input::Current().Push(InputEvent::PointerDown(press));
    Step(1);
    Input::Current().Push(InputEvent::PointerMove(press + glm::vec2(400, 0)));  // far right: full tilt
    Step(20);
    EXPECT_TRUE(stick->Held());
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
    const glm::vec3 moved = game->Player()->Position() - before;
    EXPECT_GT(moved.x, 2.0f) << "the hero goes right on the screen";
    EXPECT_LT(std::abs(moved.z), std::abs(moved.x) * 0.2f);

    Input::Current().Push(InputEvent::PointerUp(press + glm::vec2(400, 0)));
    Step(2);
    const glm::vec3 released = game->Player()->Position();
    Step(10);
    EXPECT_FALSE(stick->Held());
    EXPECT_LT(glm::length(game->Player()->Position() - released), 0.5f)
        << "releasing the stick stops the hero";
}

// The keys take over from a held on-screen stick while any of them is down, and give it back.
TEST_F(RunSceneTest, KeysOverrideAHeldStick) {
    Input& in = Input::Current();
    const glm::vec2 press{270, 300};
    in.Push(InputEvent::PointerDown(press));
    Step(1);
    in.Push(InputEvent::PointerMove(press + glm::vec2(400, 0)));
    Step(1);
    ASSERT_TRUE(stick->Held());
    const glm::vec2 byStick = PlayerController::ReadDirection(stick, in);
    EXPECT_NEAR(byStick.x, 1.0f, 1e-4f);

    in.Push(InputEvent::KeyDown(Key::W));
    Step(1);
    const glm::vec2 byKeys = PlayerController::ReadDirection(stick, in);
    EXPECT_NEAR(byKeys.x, 0.0f, 1e-4f);
    EXPECT_NEAR(byKeys.y, 1.0f, 1e-4f);

    in.Push(InputEvent::KeyUp(Key::W));
    Step(1);
    EXPECT_NEAR(PlayerController::ReadDirection(stick, in).x, 1.0f, 1e-4f);
    in.Push(InputEvent::PointerUp(press + glm::vec2(400, 0)));
    Step(1);
}

}  // namespace
}  // namespace vesk
