// A scene whose components make cameras, targets and materials when they start (the blob
// playground's renderer) is prepared whole before its first frame: no program is linked in play,
// with or without the development view that switches the blob shader's variant.
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "process.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

TEST(ScenePrewarmTest, TheBlobPlaygroundLinksNoProgramInPlay) {
    const fs::path dir = fs::temp_directory_path() / ("vesk_scene_prewarm_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string extra : {"", " --dev"}) {
        SCOPED_TRACE(extra);
        const fs::path summary = dir / "s.json";
        fs::remove(summary);
        // Without the driver's disk cache every program is built from scratch.
        const ProcessResult r = RunVeskIn("-u DISPLAY SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true",
                                          "--headless --scene BlobPlayground --frames 60 --screenshot-every 1 --out '" +
                                              (dir / "shots").string() + "' --summary '" + summary.string() + "'" +
                                              extra);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json s = ReadJsonFile(summary.string());
        ASSERT_FALSE(s.is_discarded()) << r.output;
        EXPECT_EQ(s.at("program_links_after_load"), 0) << r.output;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vesk::test
