#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/base/alloc_counter.h"

#include "platform/ui/fill_geometry.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_color.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/world_text.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

float Area(const glm::vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

/// Inside one of the fan's triangles around its first point.
bool Inside(const glm::vec2* p, int n, glm::vec2 q) {
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (int i = 1; i + 1 < n; ++i) {
        const float d1 = cross(p[0], p[i], q), d2 = cross(p[i], p[i + 1], q), d3 = cross(p[i + 1], p[0], q);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(FillGeometry, CoversTheRightPart) {
    struct Case {
        FillMethod method;
        float amount;
        float area;
        glm::vec2 in, out;  // a point that must be covered, one that must not
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},  // from the left
        {FillMethod::Vertical, 0.3f, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},      // from the bottom
        {FillMethod::Radial,
         0.5f,
         0.5f,
         {0.75f, 0.5f},
         {0.25f, 0.5f}},  // 12 o'clock clockwise: the right half
        {FillMethod::Radial, 0.25f, 0.25f, {0.75f, 0.75f}, {0.75f, 0.25f}},  // top-right quarter
        {FillMethod::Radial, 0.125f, 0.125f, {0.6f, 0.9f}, {0.9f, 0.6f}},    // to the top-right corner
        {FillMethod::Radial, 0.75f, 0.75f, {0.25f, 0.25f}, {0.25f, 0.75f}},
        {FillMethod::Radial, 1.0f, 1.0f, {0.1f, 0.9f}, {2, 2}},
        {FillMethod::Horizontal, 1.5f, 1.0f, {0.9f, 0.5f}, {2, 2}},  // clamped
    };
    glm::vec2 poly[kMaxFillPoints];
    for (const Case& c : cases) {
        const int n = FillPolygon(c.method, c.amount, poly);
        ASSERT_GE(n, 3);
        EXPECT_NEAR(Area(poly, n), c.area, 1e-4) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_TRUE(Inside(poly, n, c.in)) << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_FALSE(Inside(poly, n, c.out)) << static_cast<int>(c.method) << " " << c.amount;
    }
    EXPECT_EQ(FillPolygon(FillMethod::Radial, 0.0f, poly), 0);
    EXPECT_EQ(FillPolygon(FillMethod::Horizontal, -1.0f, poly), 0);
}

TEST_F(UiTest, ImagesBatchByTextureInDrawingOrder) {
    UiTexture icon(4, 4, UiTextureFormat::Rgba8);
    UiImage& a = Image("a", {0.5f, 0.5f}, {0, 0}, {100, 100});
    UiImage& b = Image("b", {0.5f, 0.5f}, {0, 0}, {100, 100});
    UiImage& c = Image("c", {0.5f, 0.5f}, {0, 0}, {100, 100});
    UiImage& d = Image("d", {0.5f, 0.5f}, {0, 0}, {100, 100});
    c.Image = Sprite::Of(icon);
    d.Fill = FillMethod::Radial;
    d.FillAmount = 0.3f;
    (void)a, (void)b;
    const UiDrawList& list = Ui().BuildDrawList();
    ASSERT_EQ(list.Batches().size(), 3u);  // a+b share the white texture, c, then d
    EXPECT_EQ(list.Batches()[0].IndexCount, 12u);
    EXPECT_EQ(list.Batches()[1].Texture, &icon);
    EXPECT_EQ(list.Batches()[2].Texture, &UiTexture::White());
    EXPECT_EQ(list.Batches()[2].IndexCount, 6u);  // centre, top, corner, end: two triangles
    // The sprite's top row (v = 0) is at the top of the widget.
    const UiVertex& topLeft = list.Vertices()[8 + 1];
    EXPECT_NEAR(topLeft.Position.y, 960 + 50, 1e-3);
    EXPECT_NEAR(topLeft.Uv.y, 0.0f, 1e-6);
    EXPECT_NEAR(list.Vertices()[8].Uv.y, 1.0f, 1e-6);
}

TEST_F(UiTest, VertexColourCarriesTintAndGroupAlpha) {
    UiImage& img = Image("img", {0.5f, 0.5f}, {0, 0}, {10, 10});
    img.Color = {1, 0.5f, 0, 0.8f};
    img.Tint = {0.5f, 1, 1, 0.5f};
    const UiDrawList& list = Ui().BuildDrawList();
    ASSERT_EQ(list.Vertices().size(), 4u);
    const glm::vec4 c = UnpackColor(list.Vertices()[0].Color);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 0.4f, 0.01f);
}

TEST_F(UiTest, WorldTextFollowsItsEntityAndShrinksWithDistance) {
    if (!FontLibrary::Current().Ready()) GTEST_SKIP() << "main font not installed";
    UiScreen::SetSize({200, 100});
    Entity& e = S().CreateEntity("hit");
    WorldText& t = e.AddComponent<WorldText>();
    t.Text = "12";
    t.Size = 1.0f;
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 20, 0.001f), glm::vec3(0), glm::vec3(0, 0, -1));
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 2.0f, 0.1f, 100.0f);
    EXPECT_TRUE(Ui().BuildDrawList().Empty());  // no camera yet: not drawn
    Ui().SetWorldCamera(view, proj);
    auto bounds = [&](glm::vec2& lo, glm::vec2& hi) {
        const UiDrawList& list = Ui().BuildDrawList();
        lo = glm::vec2(1e9f), hi = glm::vec2(-1e9f);
        for (const UiVertex& v : list.Vertices())
            lo = glm::min(lo, v.Position), hi = glm::max(hi, v.Position);
        return list.Vertices().size();
    };
    glm::vec2 lo, hi;
    ASSERT_EQ(bounds(lo, hi), 8u);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 100, 3);  // centred on the projected origin
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 50, 4);
    const float nearHeight = hi.y - lo.y;
    e.GetTransform().SetPosition({5, -20, 0});  // further away and to the right of the screen
    bounds(lo, hi);
    EXPECT_GT((lo.x + hi.x) * 0.5f, 100);
    EXPECT_LT(hi.y - lo.y, nearHeight * 0.7f);
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// A kill-all shows thousands of hit numbers in one frame and they time out together: the texts
// join and leave the interface's list without a heap allocation (their entities, made at load,
// wake for the first time), and the list stays whole when texts leave out of order.
TEST_F(UiTest, ThousandsOfWorldTextsComeAndGoWithoutAllocating) {
    if (!FontLibrary::Current().Ready()) GTEST_SKIP() << "main font not installed";
    UiScreen::SetSize({200, 100});
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 20, 0.001f), glm::vec3(0), glm::vec3(0, 0, -1));
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 2.0f, 0.1f, 100.0f);
    Ui().SetWorldCamera(view, proj);
    constexpr int kTexts = 2000;
    std::vector<Entity*> texts;
    for (int i = 0; i < kTexts; ++i) {
        Entity& e = S().CreateEntity("hit");
        e.SetActive(false);
        WorldText& t = e.AddComponent<WorldText>();
        t.Text = "12";
        texts.push_back(&e);
    }
    texts[0]->SetActive(true);  // rasters the glyphs and sizes the draw list once
    Step();
    const std::size_t perText = Ui().BuildDrawList().Vertices().size();
    ASSERT_GT(perText, 0u);
    texts[0]->SetActive(false);
    Step();

    const std::uint64_t before = AllocCounter::Count();
    for (Entity* e : texts) e->SetActive(true);
    Step();
    for (int i = 0; i < kTexts; i += 3) texts[static_cast<std::size_t>(i)]->SetActive(false);
    Step();
    if (AllocCounter::Active()) {
        EXPECT_EQ(AllocCounter::Count() - before, 0u);
    }

    const int shown = kTexts - (kTexts + 2) / 3;
    EXPECT_EQ(Ui().BuildDrawList().Vertices().size(), perText * static_cast<std::size_t>(shown));
    for (int i = 0; i < kTexts; i += 3) texts[static_cast<std::size_t>(i)]->SetActive(true);
    for (int i = 1; i < kTexts; i += 3) texts[static_cast<std::size_t>(i)]->SetActive(false);
    Step();
    EXPECT_EQ(Ui().BuildDrawList().Vertices().size(), perText * static_cast<std::size_t>(shown));
}

// Hit numbers of every size (near and far, popping in) come from digits rastered while the scene
// loads: once the interface is prepared, showing a world text the scene had switched off makes
// no glyph image (no FreeType work) at any depth.
TEST_F(UiTest, PreparedWorldTextDigitsRasteriseNothingDuringPlay) {
    if (!FontLibrary::Current().Ready()) GTEST_SKIP() << "main font not installed";
    UiScreen::SetSize({200, 100});
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 20, 0.001f), glm::vec3(0), glm::vec3(0, 0, -1));
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), 2.0f, 0.1f, 100.0f);
    Ui().SetWorldCamera(view, proj);
    Entity& e = S().CreateEntity("hit");
    e.SetActive(false);
    WorldText& t = e.AddComponent<WorldText>();
    t.Text = "-1907.5";
    Ui().PrepareGlyphs();

    const std::uint64_t before = FontLibrary::FreeTypeAllocations();
    e.SetActive(true);
    for (const float size : {0.5f, 1.0f, 2.0f, 4.0f}) {
        t.Size = size;
        for (const float depth : {0.0f, -10.0f, 10.0f}) {
            e.GetTransform().SetPosition({0, depth, 0});
            EXPECT_FALSE(Ui().BuildDrawList().Empty());
        }
    }
    EXPECT_EQ(FontLibrary::FreeTypeAllocations(), before);
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

// An outlined world text draws its glyphs four more times under the text, in the rim colour, each
// shifted diagonally by the rim's width; the text itself comes last, unshifted, in its own colour.
TEST_F(UiTest, OutlinedWorldTextDrawsItsRimUnderTheGlyphs) {
    if (!FontLibrary::Current().Ready()) GTEST_SKIP() << "main font not installed";
    UiScreen::SetSize({200, 100});
    Entity& e = S().CreateEntity("hit");
    WorldText& t = e.AddComponent<WorldText>();
    t.Text = "7";
    t.Color = {1, 1, 1, 1};
    Ui().SetWorldCamera(glm::lookAt(glm::vec3(0, 20, 0.001f), glm::vec3(0), glm::vec3(0, 0, -1)),
                        glm::perspective(glm::radians(60.0f), 2.0f, 0.1f, 100.0f));
    const std::vector<UiVertex> plain = Ui().BuildDrawList().Vertices();
    ASSERT_EQ(plain.size(), 4u);

    t.OutlineWidth = 0.1f;
    t.OutlineColor = {0, 0, 0, 0.5f};
    const std::vector<UiVertex> rimmed = Ui().BuildDrawList().Vertices();
    ASSERT_EQ(rimmed.size(), 20u);
    const float em = (plain[2].Position - plain[0].Position).y;  // a glyph's height tracks the em
    std::vector<glm::vec2> shifts;
    for (int copy = 0; copy < 4; ++copy) {
        const glm::vec4 c = UnpackColor(rimmed[static_cast<std::size_t>(copy * 4)].Color);
        EXPECT_NEAR(c.r, 0.0f, 0.01f);
        EXPECT_NEAR(c.a, 0.5f, 0.01f);
        shifts.push_back(rimmed[static_cast<std::size_t>(copy * 4)].Position - plain[0].Position);
    }
    for (const glm::vec2& d : shifts) {
        EXPECT_NEAR(std::abs(d.x), std::abs(d.y), 1e-3f);
        EXPECT_GT(std::abs(d.x), 0.5f);
        EXPECT_LT(std::abs(d.x), std::abs(em));
    }
    EXPECT_NE(shifts[0], shifts[3]) << "the copies go round the glyph";
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(rimmed[static_cast<std::size_t>(16 + v)].Position,
                  plain[static_cast<std::size_t>(v)].Position);
        EXPECT_EQ(rimmed[static_cast<std::size_t>(16 + v)].Color, plain[static_cast<std::size_t>(v)].Color);
    }
}

}  // namespace
}  // namespace vesk::test
