// Interface images by path: rows top-down whatever the scene's texture loads did before, a path
// that cannot be read is not read again until the folder changes, and a loaded image is found
// without allocating.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/alloc_counter.h"
#include "platform/render/image_io.h"
#include "platform/ui/ui_sprites.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;

/// A 1 x 2 image: red on top, blue below.
void WriteTwoRows(const fs::path& file) {
    const std::vector<std::uint8_t> bottomUp = {0, 0, 255, 255, 255, 0, 0, 255};
    ASSERT_TRUE(WritePng(file.string(), 1, 2, bottomUp));
}

TEST(UiSpritesTest, ImagesAreTopDownCachedAndMissesAreNotReadAgain) {
    const fs::path dir = fs::temp_directory_path() / ("vesk-ui-sprites-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "icons");
    WriteTwoRows(dir / "icons" / "a_long_icon_name.png");
    // The scene's own texture loads read bottom-up first (and leave the reader so).
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(ReadPng((dir / "icons" / "a_long_icon_name.png").string(), w, h, px));

    UiSprites sprites;
    sprites.SetDirectory(dir.string());
    Sprite s;
    ASSERT_TRUE(sprites.Get("icons/a_long_icon_name.png", s));
    ASSERT_EQ(s.Texture->Height(), 2);
    const std::vector<std::uint8_t>& top = s.Texture->Pixels();
    EXPECT_EQ(top[0], 255) << "the top row is red";
    EXPECT_EQ(top[2], 0);

    // Screens ask for their icons at every opening.
    if (AllocCounter::Active()) {
        const AllocScope scope;
        Sprite again;
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(sprites.Get("icons/a_long_icon_name.png", again));
        EXPECT_EQ(again, s);
        EXPECT_EQ(scope.Delta(), 0u);
    }

    EXPECT_FALSE(sprites.Get("icons/missing_for_now.png", s));
    WriteTwoRows(dir / "icons" / "missing_for_now.png");
    EXPECT_FALSE(sprites.Get("icons/missing_for_now.png", s)) << "a miss is remembered";
    EXPECT_TRUE(sprites.PathOf(Sprite{}).empty()) << "no path for an image that was never read";
    sprites.SetDirectory(dir.string());
    EXPECT_TRUE(sprites.Get("icons/missing_for_now.png", s)) << "a new folder reads it again";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vesk::test
