// The off-screen target viewer: its keys, its layout, and how the blob renderer fills it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blobrender/renderer_fixture.h"
#include "diagnostics/texture_debug_display.h"
#include "platform/input/input.h"
#include "platform/render/texture.h"

namespace vesk::test {
namespace {

/// One frame in which `key` goes down (and comes back up before the next).
void Press(TextureDebugDisplay& d, Input& input, Key key) {
    // BeginFrame makes the pushed event visible as this frame's key press, so it has to come
    // before HandleKeys.
    input.Push(InputEvent::KeyDown(key));
    input.BeginFrame();
    d.HandleKeys(input);
    // The release gets a frame of its own; without it a second press of the same key would not
    // count as going down again. The viewer handles that frame too, so a release that changed
    // anything would show in the tests.
    input.Push(InputEvent::KeyUp(key));
    input.BeginFrame();
    d.HandleKeys(input);
}

// The display keeps pointers to the targets. They are declared before it and so destroyed after
// it. Fill takes at most 3, the size of the array.
class TargetViewerKeys : public ::testing::Test {
protected:
    void Fill(int n) {
        for (int i = 0; i < n; ++i) display.AddTexture(&targets[i], "t" + std::to_string(i));
    }
    RenderTarget targets[3]{{8, 8}, {8, 8}, {8, 8}};
    TextureDebugDisplay display;
    Input input;
};

TEST_F(TargetViewerKeys, HiddenOrEmptyTheViewerOnlyAnswersTheToggle) {
    Fill(3);
    // The keys are ignored rather than saved up: nothing has changed after the hidden viewer has
    // seen them.
    for (Key k : {Key::O, Key::Up, Key::Up, Key::Right}) Press(display, input, k);
    EXPECT_FALSE(display.ShowAlpha());
    EXPECT_EQ(display.ZoomLevel(), 0);

    TextureDebugDisplay empty;
    Press(empty, input, Key::I);
    EXPECT_TRUE(empty.Displayed());
    for (Key k : {Key::O, Key::Up}) Press(empty, input, k);
    EXPECT_FALSE(empty.ShowAlpha()) << "shown but with nothing to show";
    EXPECT_EQ(empty.ZoomLevel(), 0);
    Press(empty, input, Key::I);
    EXPECT_FALSE(empty.Displayed());
}

TEST_F(TargetViewerKeys, ZoomStaysInRangeAndTheZoomedTargetWrapsAround) {
    Fill(3);
    Press(display, input, Key::I);
    Press(display, input, Key::O);
    EXPECT_TRUE(display.ShowAlpha());
    Press(display, input, Key::Right);
    EXPECT_EQ(display.ZoomedIndex(), 0) << "stepping only at the top zoom level";
    // Each row gives a key and the state expected after it, starting from level 0 and index 0. The
    // repeated Up and Down test both ends of the range 0 to 2. Left from index 0 wraps to 2 and
    // Right from 2 wraps to 0; at level 1 Right leaves the index alone.
    struct Step {
        Key key;
        int level, index;
    } steps[] = {{Key::Down, 0, 0}, {Key::Up, 1, 0},    {Key::Up, 2, 0},    {Key::Up, 2, 0},
                 {Key::Left, 2, 2}, {Key::Left, 2, 1},  {Key::Right, 2, 2}, {Key::Right, 2, 0},
                 {Key::Down, 1, 0}, {Key::Right, 1, 0}, {Key::Down, 0, 0},  {Key::Down, 0, 0}};
    int i = 0;
    for (const Step& s : steps) {
        Press(display, input, s.key);
        EXPECT_EQ(display.ZoomLevel(), s.level) << "step " << i;
        EXPECT_EQ(display.ZoomedIndex(), s.index) << "step " << i;
        ++i;
    }
}

TEST_F(TargetViewerKeys, AShrunkListKeepsTheZoomedTargetInside) {
    Fill(3);
    display.SetDisplayed(true);
    display.SetZoomLevel(2);
    Press(display, input, Key::Left);
    EXPECT_EQ(display.ZoomedIndex(), 2);
    // Removal leaves the stored index at 2, now past the end of a list of two.
    display.RemoveTexture(&targets[2]);
    std::vector<TextureDebugDisplay::Placement> out;
    // Layout limits the index itself, so the last remaining target, 1, is placed.
    TextureDebugDisplay::Layout(2, 2, display.ZoomedIndex(), {100, 200}, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Index, 1);
    // The step also starts from the limited index: 1 + 1 wraps to 0 in a list of two. Stepping
    // from the stale 2 would have given 1.
    Press(display, input, Key::Right);
    EXPECT_EQ(display.ZoomedIndex(), 0) << "from the last remaining target onwards";
}

// Rows are filled from left to right. A cell is the area divided by the larger of columns and rows
// in both directions, which keeps its aspect: five targets in the 135 x 240 quarter need 3 rows,
// so 45 x 80. Each picture is inset by 1 on every side, giving 43 x 78 and, between neighbours, 44
// to 46. The zoomed target has no inset.
TEST(TargetViewerLayout, GridCellsKeepTheAreaAspectAndLeaveATwoPixelGap) {
    using P = TextureDebugDisplay::Placement;
    struct Case {
        int count, level, zoomed;
        std::vector<glm::vec4> rects;  // by target index
    } cases[] = {
        // Five on a quarter screen: 2 columns, 3 rows of 45 x 80 cells.
        {5, 0, 0, {{1, 1, 43, 78}, {46, 1, 43, 78}, {1, 81, 43, 78}, {46, 81, 43, 78}, {1, 161, 43, 78}}},
        // Four over the whole screen: 2 x 2.
        {4, 1, 0, {{1, 1, 133, 238}, {136, 1, 133, 238}, {1, 241, 133, 238}, {136, 241, 133, 238}}},
        // Three: one column of three cells a third of the screen in both directions.
        {3, 1, 0, {{1, 1, 88, 158}, {1, 161, 88, 158}, {1, 321, 88, 158}}},
        {1, 0, 0, {{1, 1, 133, 238}}},
        // Zoomed in: the chosen one over the whole screen.
        {5, 2, 3, {{0, 0, 270, 480}}},
        {0, 1, 0, {}},
    };
    // One vector serves all cases, so the size check also proves that Layout drops earlier
    // placements; the last case must leave it empty.
    std::vector<P> out;
    for (const Case& c : cases) {
        TextureDebugDisplay::Layout(c.count, c.level, c.zoomed, {270, 480}, out);
        ASSERT_EQ(out.size(), c.rects.size()) << c.count << " at level " << c.level;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // At level 2 the single placement carries the chosen target's index, not its place in
            // the output.
            EXPECT_EQ(out[i].Index, c.level == 2 ? c.zoomed : static_cast<int>(i));
            EXPECT_EQ(out[i].Rect, c.rects[i]) << c.count << " at level " << c.level << ", target " << i;
        }
    }
}

using TargetViewerRegistration = BlobRendererScene;

std::vector<std::string> Labels(const TextureDebugDisplay& d) {
    std::vector<std::string> out;
    for (const auto& e : d.Textures()) out.push_back(e.Label);
    return out;
}

TEST_F(TargetViewerRegistration, TheRendererShowsItsFiveTargetsAndTakesThemBackBeforeTheyGo) {
    Entity& diagnostics = engine.ActiveScene().CreateEntity("Diagnostics");
    // Adding the component makes it the current display, which is how the renderer finds it
    // without being given a pointer.
    auto& display = diagnostics.AddComponent<TextureDebugDisplay>();
    ASSERT_EQ(ITextureDebugDisplay::Current(), &display);
    // An entry from elsewhere, added first, must be gone once the renderer has listed its own
    // five.
    RenderTarget stale(4, 4);
    display.AddTexture(&stale, "stale");
    Make();
    Frame();
    const std::vector<std::string> labels{"_sceneDepthTexture", "_depthTarget1Texture",
                                          "_depthTarget2Texture", "_colorTargetTexture",
                                          "_lowResRealDepthTexture"};
    // Asks the renderer for its targets at each call, because a resize replaces them and pointers
    // kept from before would be out of date.
    auto expectCurrentTargets = [&] {
        ASSERT_EQ(Labels(display), labels);
        const Texture* made[] = {renderer->SceneDepthTarget(), renderer->DepthTarget1(),
                                 renderer->DepthTarget2(), renderer->ColorTarget(), renderer->LowResTarget()};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(display.Textures()[static_cast<std::size_t>(i)].Target, made[i]);
    };
    expectCurrentTargets();

    // A new screen size makes the targets again: the list follows, without the old ones.
    system.SetScreenSize(640, 360);
    // The new size takes effect in the next frame, which makes the second generation of targets.
    Frame();
    ASSERT_EQ(renderer->TargetGenerations(), 2);
    expectCurrentTargets();

    // The list holds plain pointers, so the entries must go together with the renderer that owns
    // the targets; the display itself lives on.
    engine.ActiveScene().DestroyImmediate(renderer->GetEntity());
    EXPECT_TRUE(display.Textures().empty());
}

TEST_F(TargetViewerRegistration, WithoutADisplayOrAfterItWentTheRendererRunsAlone) {
    {
        TextureDebugDisplay gone;
        // This display belongs to no entity, so the call that makes it current is made by hand.
        // Leaving the block destroys it, and that must clear the current pointer, or the renderer
        // would reach for a dead object.
        gone.OnCreate();
        ASSERT_EQ(ITextureDebugDisplay::Current(), &gone);
    }
    EXPECT_EQ(ITextureDebugDisplay::Current(), nullptr);
    Make();
    Frame();
    EXPECT_NE(renderer->ColorTarget(), nullptr);
    // Taking the targets back must also work when there is no display to take them from.
    engine.ActiveScene().DestroyImmediate(renderer->GetEntity());
}

}  // namespace
}  // namespace vesk::test
