// End to end: the test scene rendered on SDL's offscreen window and written as a PNG, then read
// back and checked for each object's colour where the main camera sees it.
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/render/host/screenshot.h"
#include "platform/render/render_test_scene.h"

namespace vesk::test {
namespace {

TEST(Screenshot, TheTestSceneShowsEachObjectInItsColour) {
    Engine engine;
    ShaderLibrary::Current().SetDirectory(ShaderDir());  // before the scene makes its materials
    RenderTestScene::Build(engine.ActiveScene());
    ScreenshotOptions o;
    o.File = ::testing::TempDir() + "/vesk_screenshot_" + std::to_string(getpid()) + ".png";
    o.Frames = 3;
    o.Width = 320;
    o.Height = 180;
    o.ShaderDir = ShaderDir();
    std::filesystem::remove(o.File);
    ASSERT_EQ(RenderScreenshot(engine, o), ExitCode::Done);
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    std::string error;
    ASSERT_TRUE(ReadPng(o.File, w, h, px, &error)) << error;
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 180);
    const Camera* cam = Camera::Main();
    ASSERT_TRUE(cam);
    for (const RenderTestObject& obj : RenderTestScene::Objects()) {
        const glm::vec3 sp = cam->WorldToScreenPoint(obj.Top);
        ASSERT_GE(sp.x, 0);
        ASSERT_LT(sp.x, 320);
        const Rgba c = PixelAt(px, w, static_cast<int>(sp.x), static_cast<int>(sp.y));
        const glm::vec3 seen(c.r, c.g, c.b);
        const glm::vec3 want = glm::vec3(obj.Color) * 255.0f;
        // Lighting scales the colour; its direction (hue) stays.
        const float cosAngle = glm::dot(glm::normalize(seen + 1.0f), glm::normalize(want));
        EXPECT_GT(cosAngle, 0.97f) << obj.Name << " seen as (" << c.r << ", " << c.g << ", " << c.b << ")";
        EXPECT_GT(c.r + c.g + c.b, 120) << obj.Name << " is too dark";
    }
    // Between the objects: the grey ground.
    const Rgba ground = PixelAt(px, w, 160, 90);
    EXPECT_NEAR(ground.r, ground.g, 8);
    EXPECT_GT(ground.r, 120);
}

TEST(Screenshot, AnUnwritableFileIsAnError) {
    Engine engine;
    RenderTestScene::Build(engine.ActiveScene());
    ScreenshotOptions o;
    o.File = "/nonexistent-folder/shot.png";
    o.Frames = 1;
    o.Width = 64;
    o.Height = 64;
    o.ShaderDir = ShaderDir();
    LogCapture log;
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(RenderScreenshot(engine, o), ExitCode::RuntimeError);
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("cannot write /nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace vesk::test
