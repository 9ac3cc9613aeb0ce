/*
 * Places widgets on a canvas, runs a layout pass and compares the resulting screen corners with
 * boxes worked out by hand in pixels, origin at the bottom-left. The widgets come from the shared
 * fixture, and positions are read after UpdateLayout, since a changed anchor, scale or screen size
 * shows in the corners once a pass has run. The remaining tests cover group alpha, hidden
 * subtrees, the layer of a widget and the links inside a clone.
 */
#include <cmath>

#include "platform/scene/layers.h"
#include "platform/ui/ui_group.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Corners 0 and 2 are opposite, bottom-left and top-right, so they describe an upright rectangle
// in full. For a turned one they don't, which is why the rotation check reads the corners
// directly.
Box ScreenBox(const UiRect& r) {
    const auto c = r.ScreenCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectBox(const Box& got, const Box& want, const char* what) {
    EXPECT_NEAR(got.x0, want.x0, 1e-3) << what;
    EXPECT_NEAR(got.y0, want.y0, 1e-3) << what;
    EXPECT_NEAR(got.x1, want.x1, 1e-3) << what;
    EXPECT_NEAR(got.y1, want.y1, 1e-3) << what;
}

TEST(UiCanvasScale, FollowsTheGeometricMeanOfBothAxes) {
    const glm::vec2 ref{1080, 1920};
    EXPECT_FLOAT_EQ(UiCanvas::ScaleFactorFor({1080, 1920}, ref), 1.0f);
    EXPECT_FLOAT_EQ(UiCanvas::ScaleFactorFor({540, 960}, ref), 0.5f);
    EXPECT_FLOAT_EQ(UiCanvas::ScaleFactorFor({1920, 1080}, ref), 1.0f);  // landscape: same area
    // The factor is the square root of the product of both axis ratios. The height ratio is 1
    // here, which leaves sqrt(1440 / 1080), about 1.155.
    EXPECT_NEAR(UiCanvas::ScaleFactorFor({1440, 1920}, ref), std::sqrt(1440.0f / 1080.0f), 1e-6);
    EXPECT_FLOAT_EQ(UiCanvas::ScaleFactorFor({0, 0}, ref), 1.0f);  // no screen yet: no collapse
}

// One layout, two aspect ratios: anchors keep widgets at their edges, pivots decide which point of
// the widget sits at the anchored position, and sizes scale with the canvas factor.
TEST_F(UiTest, AnchorsAndPivotAcrossAspectRatios) {
    // Anchor and pivot are both the top-right corner, so the offset is that corner's distance from
    // the screen's corner. At 1080×1920 it lies at (1070, 1900), and the size of 200×100 puts the
    // other corner at (870, 1800).
    UiRect& topRight = R(Widget("topRight", {1, 1}, {-10, -20}, {200, 100}, nullptr, {1, 1}));
    UiRect& bottomLeft = R(Widget("bottomLeft", {0, 0}, {30, 40}, {100, 50}, nullptr, {0, 0}));
    UiRect& centre = R(Widget("centre", {0.5f, 0.5f}, {0, 0}, {300, 300}));
    Entity& barE = Widget("bar", {0, 0}, {0, 0}, {-40, 120}, nullptr, {0.5f, 0});
    UiRect& bar = *barE.GetComponent<UiRect>();
    // On a stretched axis the size is added to the distance between the anchors: 1080 - 40 gives a
    // width of 1040, centred by the pivot, so the bar runs from 20 to 1060.
    bar.AnchorMax = {1, 0};  // stretched along the bottom with 20 units margin each side
    // Anchored to its parent's corner rather than the screen's: centre ends at (690, 1110), so the
    // child starts at (640, 1060).
    UiRect& child = R(Widget("child", {1, 1}, {0, 0}, {50, 50}, &centre.GetEntity(), {1, 1}));

    struct Case {
        glm::vec2 screen;
        Box topRight, bottomLeft, centre, bar, child;
    };
    const Case cases[] = {
        // Portrait reference: one canvas unit per pixel.
        {{1080, 1920},
         {870, 1800, 1070, 1900},
         {30, 40, 130, 90},
         {390, 810, 690, 1110},
         {20, 0, 1060, 120},
         {640, 1060, 690, 1110}},
        // Landscape of the same area: factor 1, canvas 1920×1080.
        {{1920, 1080},
         {1710, 960, 1910, 1060},
         {30, 40, 130, 90},
         {810, 390, 1110, 690},
         {20, 0, 1900, 120},
         {1060, 640, 1110, 690}},
        // Half the reference: factor 0.5, everything in half the pixels.
        {{540, 960},
         {435, 900, 535, 950},
         {15, 20, 65, 45},
         {195, 405, 345, 555},
         {10, 0, 530, 60},
         {320, 530, 345, 555}},
    };
    // The same widgets go through the three screens, so a position left over from the previous
    // size would fail the next case.
    for (const Case& c : cases) {
        UiScreen::SetSize(c.screen);
        Ui().UpdateLayout();
        ExpectBox(ScreenBox(topRight), c.topRight, "top-right");
        ExpectBox(ScreenBox(bottomLeft), c.bottomLeft, "bottom-left");
        ExpectBox(ScreenBox(centre), c.centre, "centre");
        ExpectBox(ScreenBox(bar), c.bar, "bar");
        ExpectBox(ScreenBox(child), c.child, "child");
    }
}

TEST_F(UiTest, ScaleActsAroundThePivotAndMovesChildren) {
    Entity& parent = Widget("p", {0, 0}, {100, 100}, {200, 100}, nullptr, {0, 0});
    UiRect& child = R(Widget("c", {1, 1}, {0, 0}, {20, 20}, &parent, {1, 1}));
    // The pivot at (100, 100) stays put while 200×100 doubles to 400×200. The child doubles too,
    // so its 20 units cover 40 pixels back from (500, 300).
    parent.GetTransform().SetLocalScale({2, 2, 1});
    Ui().UpdateLayout();
    ExpectBox(ScreenBox(*parent.GetComponent<UiRect>()), {100, 100, 500, 300}, "parent grows from its pivot");
    ExpectBox(ScreenBox(child), {460, 260, 500, 300}, "child keeps its place in the parent");
    // A quarter turn about z turns the parent around its pivot.
    parent.GetTransform().SetLocalScale({1, 1, 1});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    Ui().UpdateLayout();
    const auto c = parent.GetComponent<UiRect>()->ScreenCorners();
    EXPECT_NEAR(c[2].x, 0, 1e-3);  // top-right (300, 200) turned about (100, 100)
    EXPECT_NEAR(c[2].y, 300, 1e-3);
    // The turned parent covers x 0 to 100 and y 100 to 300. The second point lies inside the
    // unturned rectangle, so a hit test that ignored rotation would fail both checks.
    EXPECT_TRUE(parent.GetComponent<UiRect>()->ContainsScreenPoint({50, 250}));
    EXPECT_FALSE(parent.GetComponent<UiRect>()->ContainsScreenPoint({250, 150}));
}

TEST_F(UiTest, ScreenPositionRoundTripsThroughAnchoredPosition) {
    UiScreen::SetSize({540, 960});
    Entity& parent = Widget("p", {0.5f, 0.5f}, {0, 0}, {400, 400});
    UiRect& r = R(Widget("r", {0, 1}, {10, -10}, {40, 40}, &parent));
    Ui().UpdateLayout();
    r.SetScreenPosition({100, 200});
    // Read before the next layout pass: the setter must take effect at once. The checks after the
    // pass show that the stored anchored position leads back to the same pixel.
    EXPECT_NEAR(r.ScreenPosition().x, 100, 1e-3);
    Ui().UpdateLayout();
    EXPECT_NEAR(r.ScreenPosition().x, 100, 1e-3);
    EXPECT_NEAR(r.ScreenPosition().y, 200, 1e-3);
    // 100 px from the screen's left at factor 0.5 is 200 units; the parent's left edge is at 340.
    EXPECT_NEAR(r.AnchoredPosition.x, 200 - 340, 1e-3);
}

TEST_F(UiTest, HiddenSubtreesAreNotLaidOutAndGroupsMultiplyAlpha) {
    Entity& panel = Widget("panel", {0.5f, 0.5f}, {0, 0}, {500, 500});
    UiGroup& outer = panel.AddComponent<UiGroup>();
    outer.Alpha = 0.5f;
    Entity& inner = Widget("inner", {0.5f, 0.5f}, {0, 0}, {100, 100}, &panel);
    inner.AddComponent<UiGroup>().Alpha = 0.5f;
    UiImage& img = Image("img", {0.5f, 0.5f}, {0, 0}, {10, 10}, &inner);
    Ui().UpdateLayout();
    // The image has no group of its own and takes the product of its two ancestors, 0.5 × 0.5.
    EXPECT_FLOAT_EQ(img.Rect()->GroupAlpha(), 0.25f);
    EXPECT_TRUE(img.Rect()->LaidOut());
    // Only the outermost ancestor is switched off, so the image two levels below must drop out of
    // both the layout and the draw list.
    panel.SetActive(false);
    Ui().UpdateLayout();
    EXPECT_FALSE(img.Rect()->LaidOut());
    EXPECT_TRUE(Ui().BuildDrawList().Empty());
}

TEST_F(UiTest, WidgetsMoveToTheUiLayer) {
    Entity& w = Widget("w", {0.5f, 0.5f}, {0, 0}, {10, 10});
    EXPECT_EQ(w.Layer(), Layers::Current().NameToLayer("UI"));
}

TEST_F(UiTest, CloneLinksItsOwnComponents) {
    Entity& w = Widget("w", {0.5f, 0.5f}, {0, 0}, {10, 10});
    UiImage& img = w.AddComponent<UiImage>();
    Entity& copy = S().Instantiate(w, &canvas->GetTransform());
    UiRect* r = copy.GetComponent<UiRect>();
    ASSERT_NE(r, nullptr);
    // The rect keeps a pointer to the graphic on its own entity. Copied as it stands, it would
    // leave the clone's rect pointing at the source's image, so the test also checks that the two
    // differ and that the source's link is unchanged.
    EXPECT_EQ(r->Graphic(), copy.GetComponent<UiImage>());
    EXPECT_NE(r->Graphic(), &img);
    EXPECT_EQ(w.GetComponent<UiRect>()->Graphic(), &img);
}

}  // namespace
}  // namespace vesk::test
