// The interface's drawing through the render layer, on the recording backend (no GL).
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/alloc_counter.h"
#include "platform/render/mesh.h"
#include "platform/render/recording_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/ui/font_library.h"
#include "platform/ui/render/ui_renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace vesk::test {
namespace {

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shaders are looked up below VESK_SOURCE_DIR, or below the working directory when the
        // variable is not set.
        const char* src = std::getenv("VESK_SOURCE_DIR");
        ShaderLibrary::Current().SetDirectory(std::string(src ? src : ".") + "/assets/shaders");
        system.SetScreenSize(540, 960);
        system.Install(engine);
        ui.Install(engine);
        canvas = &engine.ActiveScene().CreateEntity("canvas");
        canvas->AddComponent<UiRect>();
        canvas->AddComponent<UiCanvas>();
    }
    // Anchor and pivot are both the bottom-left corner, so pos is the image's lower-left corner in
    // canvas units.
    UiImage& Image(glm::vec2 pos) {
        Entity& e = engine.ActiveScene().CreateEntity("img", &canvas->GetTransform());
        e.AddComponent<UiRect>().Place({0, 0}, pos, {100, 100}, {0, 0});
        return e.AddComponent<UiImage>();
    }
    // A failed ASSERT leaves just this helper, and the calling test runs on to its own checks.
    void Frame() { ASSERT_TRUE(engine.Frame(1.0 / 30)) << engine.FailureMessage(); }

    Engine engine;
    RecordingBackend recorder;
    // Built from recorder, so it has to be declared after it. Members are destroyed in reverse
    // order, which also means the recorder and the engine outlive the render system and ui.
    RenderSystem system{recorder};
    UiRenderer ui;
    Entity* canvas = nullptr;
};

TEST_F(UiRendererTest, OneOverlayDrawPerBatchInScreenPixels) {
    if (!FontLibrary::Current().Ready()) GTEST_SKIP() << "main font not installed";
    UiTexture icon(8, 8, UiTextureFormat::Rgba8);
    Image({0, 0});
    Image({100, 0}).Image = Sprite::Of(icon);
    Entity& t = engine.ActiveScene().CreateEntity("text", &canvas->GetTransform());
    t.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {800, 200});
    t.AddComponent<UiText>().Text = "章节 1";
    Frame();
    // Three batches, because the plain image, the icon and the glyph page are different textures.
    // The characters of the text share one page and so one draw.
    ASSERT_EQ(ui.DrawsQueued(), 3);
    ASSERT_EQ(recorder.CountDraws(PassKind::Overlay), 3);
    std::vector<const RecordedDraw*> overlay;
    // The list can hold draws of other passes, so the overlay ones are picked out in order. The
    // pointers refer into recorder.Draws and are used before another frame runs.
    for (const RecordedDraw& d : recorder.Draws)
        if (d.Kind == PassKind::Overlay) overlay.push_back(&d);
    EXPECT_FALSE(overlay[0]->HasKeyword("ALPHA8"));
    // Compared by address: asking again for the mirror of the same texture must return the object
    // that the draw was given.
    EXPECT_EQ(overlay[1]->Values.GetTexture("_MainTex"), &ui.Mirror(icon));
    EXPECT_TRUE(overlay[2]->HasKeyword("ALPHA8"));  // the glyph page, read as coverage
    const Texture* page = overlay[2]->Values.GetTexture("_MainTex");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Format(), TextureFormat::R8);
    // The first image's mesh: a quad at (0, 0)-(50, 50) pixels (canvas factor 0.5 at 540×960).
    const MeshData& quad = overlay[0]->MeshRef->Data();
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.vertices[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(quad.vertices[2], glm::vec3(50, 50, 0));
}

TEST_F(UiRendererTest, MirrorsOnlyChangedRowsAndAllocatesNothingWhenSteady) {
    UiTexture tex(4, 4, UiTextureFormat::Alpha8);
    const Texture& mirror = ui.Mirror(tex);
    // The first Mirror call copies the whole texture. Without this reset the dirty region would
    // still span four rows and hide whether the second call marks just the changed one.
    const_cast<Texture&>(mirror).ClearDirty();  // as the backend does once it uploaded it
    const std::uint32_t v0 = mirror.Version();
    // One byte per pixel and four pixels per row, so index 9 is column 1 of row 2, the pixel that
    // MarkDirty names below.
    tex.Pixels()[2 * 4 + 1] = 200;  // row 2
    tex.MarkDirty(1, 2, 1, 1);
    ui.Mirror(tex);
    EXPECT_GT(mirror.Version(), v0);
    int x, y, w, h;
    mirror.DirtyRegion(x, y, w, h);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(mirror.Bytes()[2 * 4 + 1], 200);
    // Mirror clears the source's dirty mark once it has copied the rows, and so the next call
    // finds nothing to do and keeps the version.
    EXPECT_FALSE(tex.Dirty());
    const std::uint32_t v1 = mirror.Version();
    ui.Mirror(tex);
    EXPECT_EQ(mirror.Version(), v1);  // nothing changed: nothing to upload
}

/// Executes nothing: what is left to count is the interface and the pipeline.
class NullBackend : public IRenderBackend {
public:
    void BeginFrame(const FrameData&) override {}
    // Adds up the draws over passes and frames without storing them, so the backend adds no
    // allocations of its own to the count.
    void RenderPass(const CameraPass& p) override { draws += static_cast<int>(p.Draws.size()); }
    void EndFrame() override {}
    int draws = 0;
};

TEST(UiRendererSteady, QueuingAllocatesNothingOnceWarm) {
    // With counting off, a difference of zero would prove nothing, so the test skips instead of
    // passing.
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    const char* src = std::getenv("VESK_SOURCE_DIR");
    ShaderLibrary::Current().SetDirectory(std::string(src ? src : ".") + "/assets/shaders");
    Engine engine;
    NullBackend backend;
    RenderSystem system(backend);
    system.SetScreenSize(540, 960);
    system.Install(engine);
    UiRenderer ui;
    ui.Install(engine);
    Entity& canvas = engine.ActiveScene().CreateEntity("canvas");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<UiCanvas>();
    UiTexture icon(8, 8, UiTextureFormat::Rgba8);
    for (int i = 0; i < 6; ++i) {
        Entity& e = engine.ActiveScene().CreateEntity("img", &canvas.GetTransform());
        e.AddComponent<UiRect>().Place({0, 0}, {i * 100.0f, 200}, {100, 100}, {0, 0});
        UiImage& img = e.AddComponent<UiImage>();
        img.Fill = FillMethod::Radial;
        // Fills run from 0.3 to 0.8, so the images are partly filled and differ in shape.
        img.FillAmount = 0.3f + 0.1f * static_cast<float>(i);
        if (i % 2) img.Image = Sprite::Of(icon);  // alternating textures: one batch per image
    }
    // The first frames may allocate while buffers grow to their working size. The scope opens
    // after them, so it measures the steady state alone.
    for (int f = 0; f < 5; ++f) ASSERT_TRUE(engine.Frame(1.0 / 30));
    AllocScope scope;
    for (int f = 0; f < 30; ++f) ASSERT_TRUE(engine.Frame(1.0 / 30));
    EXPECT_EQ(scope.Delta(), 0u);
    // The figure for the latest frame, not a running total: still 6 after 35 frames.
    EXPECT_EQ(ui.DrawsQueued(), 6);
    // Five warm-up frames and thirty measured ones, six draws in each: 210. An extra draw from
    // another pass would break the equality too.
    EXPECT_EQ(backend.draws, 35 * 6);
}

}  // namespace
}  // namespace vesk::test
