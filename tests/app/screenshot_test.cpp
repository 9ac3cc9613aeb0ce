// The binary's --screenshot path: the render test scene written as a PNG that shows each object.
#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/render/image_io.h"
#include "platform/render/render_test_scene.h"
#include "process.h"

namespace vesk::test {
namespace {

TEST(ScreenshotCommandTest, WritesTheTestSceneWithEveryObjectInItsColour) {
    const std::string file = ::testing::TempDir() + "/vesk_cli_shot_" + std::to_string(getpid()) + ".png";
    std::filesystem::remove(file);
    ProcessResult r = RunVesk("--headless --screenshot " + file + " --frames 3");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    std::string error;
    ASSERT_TRUE(ReadPng(file, w, h, px, &error)) << error;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);

    // Lighting scales a colour but keeps its hue: count the pixels whose hue matches each object's.
    for (const RenderTestObject& obj : RenderTestScene::Objects()) {
        const glm::vec3 want = glm::normalize(glm::vec3(obj.Color));
        int matching = 0;
        for (int i = 0; i < w * h; ++i) {
            const glm::vec3 c(px[i * 4], px[i * 4 + 1], px[i * 4 + 2]);
            if (c.x + c.y + c.z > 120 && glm::dot(glm::normalize(c + 1.0f), want) > 0.97f) ++matching;
        }
        EXPECT_GT(matching, w * h / 200) << obj.Name << " is missing from the screenshot";
    }
    std::filesystem::remove(file);
}

TEST(ScreenshotCommandTest, UnknownSceneIsABadCommandLine) {
    ProcessResult r = RunVesk("--headless --screenshot /tmp/x.png --scene NoSuchScene");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("NoSuchScene"), std::string::npos);
}

}  // namespace
}  // namespace vesk::test
