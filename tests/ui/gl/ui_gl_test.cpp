// The interface drawn for real: SDL's offscreen window (EGL pbuffer on Mesa), the GL backend, the
// interface's overlay draws and the debug interface, read back with glReadPixels. 320×180.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "platform/host/sdl/sdl_host.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/gl_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/ui/debug/debug_ui.h"
#include "platform/ui/font_library.h"
#include "platform/ui/render/ui_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace vesk::test {
namespace {

constexpr int W = 320;
constexpr int H = 180;

struct Px {
    int r, g, b, a;
};

class UiGlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WindowOptions o;
        o.width = W;
        o.height = H;
        o.offscreen = true;
        host = new SdlHost(o);
        if (!host->Open()) return;
        backend = new GlBackend();
        std::string error;
        if (!backend->Initialize(&error)) {
            delete backend;
            backend = nullptr;
        }
    }
    static void TearDownTestSuite() {
        DebugUi::Current().Shutdown();
        // The host and the backend stay until the process ends: destroying the last GL window
        // unloads the GL driver, whose own allocations the leak checker would then report.
    }

    void SetUp() override {
        ASSERT_NE(backend, nullptr) << "no OpenGL ES context";
        const char* src = std::getenv("VESK_SOURCE_DIR");
        ShaderLibrary::Current().SetDirectory(std::string(src ? src : ".") + "/assets/shaders");
        system = std::make_unique<RenderSystem>(*backend);
        system->SetScreenSize(W, H);
        system->Install(engine);
        ui.Install(engine);
        Entity& cam = S().CreateEntity("camera");
        Camera& c = cam.AddComponent<Camera>();
        c.Clear = ClearMode::Color;
        c.BackgroundColor = {0, 0, 0, 1};
        canvas = &S().CreateEntity("canvas");
        canvas->AddComponent<UiRect>();
        canvas->AddComponent<UiCanvas>().ReferenceResolution = {W, H};  // one canvas unit per pixel
    }

    Scene& S() { return engine.ActiveScene(); }
    void Frame() {
        ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
        int w = 0, h = 0;
        ASSERT_TRUE(backend->ReadPixels(nullptr, pixels, w, h));
        ASSERT_EQ(w, W);
        ASSERT_EQ(h, H);
        // VESK_UI_SHOTS=dir keeps each frame as a PNG for a look by eye.
        if (const char* dir = std::getenv("VESK_UI_SHOTS")) {
            const std::string path = std::string(dir) + "/" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                     std::to_string(++shot) + ".png";
            stbi_flip_vertically_on_write(1);
            stbi_write_png(path.c_str(), W, H, 4, pixels.data(), W * 4);
        }
    }
    /// Pixel with the origin at the bottom-left, as the interface counts.
    Px At(int x, int y) const {
        const std::uint8_t* p = &pixels[static_cast<std::size_t>((y * W + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    /// Pixels of a box that satisfy a test.
    template <class F>
    int Count(glm::vec2 lo, glm::vec2 hi, F&& test) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(H, static_cast<int>(hi.y)); ++y)
            for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(W, static_cast<int>(hi.x)); ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    Entity& Box(const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 color, Entity* parent = nullptr) {
        Entity& e = S().CreateEntity(name, &(parent ? parent : canvas)->GetTransform());
        e.AddComponent<UiRect>().Place({0, 0}, pos, size, {0, 0});
        e.AddComponent<UiImage>().Color = color;
        return e;
    }

    static inline SdlHost* host = nullptr;
    static inline GlBackend* backend = nullptr;
    Engine engine;
    std::unique_ptr<RenderSystem> system;
    UiRenderer ui;
    Entity* canvas = nullptr;
    std::vector<std::uint8_t> pixels;
    int shot = 0;
};

bool IsRed(Px p) {
    return p.r > 240 && p.g < 15 && p.b < 15;
}
bool IsBlue(Px p) {
    return p.b > 240 && p.r < 15 && p.g < 15;
}
bool IsBlack(Px p) {
    return p.r < 15 && p.g < 15 && p.b < 15;
}

TEST_F(UiGlTest, FillsButtonSliderAndText) {
    UiImage& radial = *Box("radial", {10, 100}, {60, 60}, {1, 0, 0, 1}).GetComponent<UiImage>();
    radial.Fill = FillMethod::Radial;
    radial.FillAmount = 0.5f;
    UiImage& bar = *Box("bar", {90, 100}, {60, 60}, {0, 0, 1, 1}).GetComponent<UiImage>();
    bar.Fill = FillMethod::Horizontal;
    bar.FillAmount = 0.5f;
    Entity& buttonE = Box("button", {170, 100}, {60, 40}, {1, 1, 1, 1});
    UiButton& button = buttonE.AddComponent<UiButton>();
    Entity& sliderE = Box("slider", {240, 100}, {72, 20}, {0.3f, 0.3f, 0.3f, 1});
    UiSlider& slider = sliderE.AddComponent<UiSlider>();
    Entity& fill = Box("fill", {0, 0}, {0, 0}, {0, 1, 0, 1}, &sliderE);
    fill.GetComponent<UiImage>()->RaycastTarget = false;
    slider.FillRect = fill.GetComponent<UiRect>();
    slider.SetValue(0.25f);
    Entity& textE = S().CreateEntity("text", &canvas->GetTransform());
    textE.AddComponent<UiRect>().Place({0, 0}, {10, 10}, {300, 70}, {0, 0});
    UiText& text = textE.AddComponent<UiText>();
    text.FontSize = 48;
    text.Alignment = TextAnchor::MiddleLeft;
    text.Text = "章节 <color=#00FF00FF>1</color>\xF0\x9F\x94\xA5";
    Frame();

    // Radial fill from 12 o'clock clockwise to 0.5: the right half of the square.
    EXPECT_GT(Count({42, 102}, {68, 158}, IsRed), 0.97 * 26 * 56);
    EXPECT_EQ(Count({12, 102}, {38, 158}, IsRed), 0);
    // Horizontal fill from the left to 0.5.
    EXPECT_GT(Count({92, 102}, {118, 158}, IsBlue), 0.97 * 26 * 56);
    EXPECT_EQ(Count({122, 102}, {148, 158}, IsBlue), 0);
    // The button, and its pressed look while held.
    EXPECT_EQ(At(200, 120).r, 255);
    // The slider's fill covers its first quarter.
    EXPECT_GT(At(245, 110).g, 240);
    EXPECT_LT(At(245, 110).r, 15);
    EXPECT_NEAR(At(290, 110).g, 77, 2);

    // The text: find each character's quad in this frame's draw list.
    const UiDrawList& list = UiSystem::Of(S()).DrawList();
    const auto& v = list.Vertices();
    ASSERT_GE(v.size(), 16u);
    const std::size_t firstText = v.size() - 16;  // the text draws last: 章, 节, 1, the emoji
    auto quad = [&](int q, glm::vec2& lo, glm::vec2& hi) {
        lo = v[firstText + static_cast<std::size_t>(q) * 4].Position;
        hi = v[firstText + static_cast<std::size_t>(q) * 4 + 2].Position;
    };
    glm::vec2 lo, hi;
    quad(0, lo, hi);
    const int glyph = Count(lo, hi, [](Px p) { return p.r > 200 && p.g > 200 && p.b > 200; });
    EXPECT_GT(glyph, 60) << "glyph pixels where 章 stands";
    EXPECT_LT(glyph, (hi.x - lo.x) * (hi.y - lo.y) * 0.8f) << "a glyph, not a filled box";
    quad(2, lo, hi);
    EXPECT_GT(Count(lo, hi, [](Px p) { return p.g > 200 && p.r < 60 && p.b < 60; }), 30)
        << "the span is green";
    EXPECT_EQ(Count(lo, hi, [](Px p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 0);
    quad(3, lo, hi);
    const int warm = Count(lo, hi, [](Px p) { return p.r > 180 && p.b < 90 && p.r - p.b > 120; });
    EXPECT_GT(warm, 100) << "coloured emoji pixels, not a missing-glyph box";

    Input::Current().Push(InputEvent::PointerDown({200, 120}));
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_NEAR(At(200, 120).r, 199, 2);  // the pressed tint, 0.78
    Input::Current().Push(InputEvent::PointerUp({200, 120}));
    Frame();
    EXPECT_EQ(button.ClickCount(), 1);
    EXPECT_EQ(At(200, 120).r, 255);
}

TEST_F(UiGlTest, ImagesDrawTheirSpriteAndGroupsFade) {
    UiTexture sprite(2, 2, UiTextureFormat::Rgba8);
    // Top row red, bottom row blue (rows run top-down).
    const std::uint8_t px[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    std::copy(px, px + 16, sprite.Pixels().begin());
    sprite.MarkAllDirty();
    UiImage& img = *Box("sprite", {100, 40}, {100, 100}, {1, 1, 1, 1}).GetComponent<UiImage>();
    img.Image = Sprite::Of(sprite);
    Frame();
    EXPECT_TRUE(IsRed(At(150, 130)));  // the image's top is the sprite's top row
    EXPECT_TRUE(IsBlue(At(150, 50)));
    img.Color.a = 0.5f;  // half transparent over black
    Frame();
    EXPECT_NEAR(At(150, 130).r, 128, 2);
    // A change to the sprite's pixels reaches the screen.
    sprite.Pixels()[0] = 0, sprite.Pixels()[1] = 255;
    sprite.Pixels()[4] = 0, sprite.Pixels()[5] = 255;
    sprite.MarkDirty(0, 0, 2, 1);
    img.Color.a = 1;
    Frame();
    EXPECT_GT(At(150, 130).g, 240);
    EXPECT_LT(At(150, 130).r, 15);
}

TEST_F(UiGlTest, DebugInterfaceLabelsButtonsAndTextures) {
    DebugUi& dbg = DebugUi::Current();
    dbg.SetEnabled(true);
    dbg.Install(engine);
    dbg.SetTextureResolver([](const Texture& t) { return backend->NativeTexture(t); });
    Texture tex(2, 2, TextureFormat::RGBA8);  // red with no alpha at all
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tex.SetPixel(x, y, {1, 0, 0, 0});
    tex.Filter = FilterMode::Nearest;
    tex.Apply();
    int clicks = 0;
    auto token = dbg.OnGui().Add([&](DebugUi& d) {
        d.Label({10, 10, 200, 40}, "FPS 60", 32, {0, 1, 0, 1});
        d.DrawTexture({10, 60, 80, 40}, tex, true);    // transparent: nothing shows
        d.DrawTexture({100, 60, 80, 40}, tex, false);  // opaque red, 40×40 centred
        if (d.Button({220, 120, 90, 50}, "Toggle")) ++clicks;
    });
    Frame();
    Frame();
    // Top-left rectangles: a label at y 10..50 from the top is at 130..170 from the bottom.
    EXPECT_GT(Count({10, 130}, {200, 170}, [](Px p) { return p.g > 200 && p.r < 60 && p.b < 60; }), 40);
    EXPECT_EQ(Count({10, 80}, {90, 120}, IsRed), 0);
    EXPECT_GT(Count({122, 82}, {158, 118}, IsRed), 0.95 * 36 * 36);
    EXPECT_TRUE(IsBlack(At(105, 100)));  // fitted: the square leaves the sides of the wide rectangle
    // A click on the button (ImGui counts it on release).
    const glm::vec2 onButton{265, static_cast<float>(H - 145)};
    Input::Current().Push(InputEvent::PointerMove(onButton));
    Frame();
    Input::Current().Push(InputEvent::PointerDown(onButton));
    Frame();
    Input::Current().Push(InputEvent::PointerUp(onButton));
    Frame();
    EXPECT_EQ(clicks, 1);
    dbg.OnGui().Remove(token);
    dbg.SetEnabled(false);
}

}  // namespace
}  // namespace vesk::test
