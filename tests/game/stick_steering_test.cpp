#include <gtest/gtest.h>

#include "characters/player_script.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/floating_stick.h"
#include "platform/ui/ui_canvas.h"

namespace vesk {
namespace {

// A press and a drag on the screen steer the hero through the on-screen stick, as on a phone.
TEST(RunSceneTest, OnScreenStickSteersTheHero) {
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
    GameManager* game = engine.ActiveScene().FindComponent<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Player(), nullptr);
    FloatingStick* stick = engine.ActiveScene().FindComponent<FloatingStick>(true);
    ASSERT_NE(stick, nullptr) << "the run scene has an on-screen stick";

    const glm::vec3 before = game->Player()->Position();
    const glm::vec2 press{270, 300};
    Input::Current().Push(InputEvent::PointerDown(press));
    step(1);
    Input::Current().Push(InputEvent::PointerMove(press + glm::vec2(400, 0)));  // far right: full tilt
    step(20);
    EXPECT_TRUE(stick->Held());
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-4f);
    const glm::vec3 moved = game->Player()->Position() - before;
    EXPECT_GT(moved.x, 2.0f) << "the hero goes right on the screen";
    EXPECT_LT(std::abs(moved.z), std::abs(moved.x) * 0.2f);

    Input::Current().Push(InputEvent::PointerUp(press + glm::vec2(400, 0)));
    step(2);
    const glm::vec3 released = game->Player()->Position();
    step(10);
    EXPECT_FALSE(stick->Held());
    EXPECT_LT(glm::length(game->Player()->Position() - released), 0.5f) << "releasing the stick stops the hero";
}

}  // namespace
}  // namespace vesk
