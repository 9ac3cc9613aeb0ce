// The run with --hero blob: the hero's body parts are hidden and a blob chain over its armature
// (ends of the limbs included) follows the running animation; without the option the hero keeps
// its model.
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "blobrender/blob_character_renderer.h"
#include "characters/player_script.h"
#include "game/blob_hero.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "screen_taps.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_canvas.h"

namespace vesk {
namespace {

class BlobHeroTest : public ::testing::Test {
protected:
    void Start(bool blobHero) {
        Random::Engine().Seed(2);
        UiScreen::SetSize({540, 960});
        LoadGameContent(VESK_ASSETS_DIR, engine);
        RunSceneOptions options;
        options.blobHero = blobHero;
        RegisterGameScenes(engine, options);
        engine.LoadScene(0);
        Step(5);
        // The run starts frozen: the first touch, a starting skill, and the touch that starts time.
        test::StartRunThroughScreens(engine.ActiveScene(), [this] { Step(1); }, {270, 300});
        Step(2);
        GameManager* game = engine.ActiveScene().FindComponent<GameManager>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->Player(), nullptr);
        hero = &game->Player()->GetEntity();
    }
    void TearDown() override { Input::Current().Clear(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }
    /// The hero's renderers below its model, shown or not.
    std::vector<MeshRenderer*> Parts() const {
        BlobHero* b = hero->GetComponentInChildren<BlobHero>(true);
        std::vector<MeshRenderer*> out;
        if (b) b->GetEntity().GetComponentsInChildren(out, true);
        return out;
    }
    Engine engine;
    Entity* hero = nullptr;
};

TEST_F(BlobHeroTest, TheHeroIsABlobChainThatRunsWithItsSkeleton) {
    Start(true);
    auto* blob = hero->GetComponentInChildren<BlobCharacterRenderer>(true);
    ASSERT_NE(blob, nullptr);
    ASSERT_NE(blob->ArmatureCopy(), nullptr);
    const std::vector<MeshRenderer*> parts = Parts();
    ASSERT_EQ(parts.size(), 8u);
    for (const MeshRenderer* p : parts) EXPECT_FALSE(p->IsActiveAndEnabled()) << p->GetEntity().Name();
    // Seven bones from the hips and five limb ends (no body part), and points along the long ones.
    int bones = 0, ends = 0;
    for (const auto& [source, point] : blob->Nodes()) {
        if (!source) continue;
        ++bones;
        ends += source->Name().find("_end") != std::string::npos;
    }
    EXPECT_EQ(bones, 12);
    EXPECT_EQ(ends, 5);
    EXPECT_GT(static_cast<int>(blob->Nodes().size()), bones);

    // Running, the feet swing: their points move relative to the hero.
    Input::Current().Push(InputEvent::KeyDown(Key::D));
    std::vector<float> footX;
    for (int i = 0; i < 24; ++i) {
        Step(1);
        for (const auto& [source, point] : blob->Nodes())
            if (source && source->Name() == "LegL_end") {
                const glm::vec3 local = point->GetTransform().Position() - hero->GetTransform().Position();
                footX.push_back(glm::dot(local, hero->GetTransform().Forward()));
            }
    }
    Input::Current().Push(InputEvent::KeyUp(Key::D));
    ASSERT_EQ(footX.size(), 24u);
    const auto [lo, hi] = std::minmax_element(footX.begin(), footX.end());
    EXPECT_GT(*hi - *lo, 0.2f) << "the left foot's stride along the hero's facing";
}

TEST_F(BlobHeroTest, WithoutTheOptionTheHeroKeepsItsModel) {
    Start(false);
    EXPECT_EQ(hero->GetComponentInChildren<BlobHero>(true), nullptr);
    EXPECT_EQ(hero->GetComponentInChildren<BlobCharacterRenderer>(true), nullptr);
}

}  // namespace
}  // namespace vesk
