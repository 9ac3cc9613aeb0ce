#include "app/app.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/exit_codes.h"
#include "platform/content/content_error.h"
#include "platform/content/content_loader.h"
#include "platform/debug/debug_lines.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/preference_store.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/host/headless_host.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/scene/engine.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {
fs::path DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical(fs::path(argv0), ec);
    if (ec) exe = fs::path(argv0);
    return exe.parent_path() / "assets";
}
}  // namespace

int RunApp(const AppOptions& o, const char* argv0) {
    Log::SetMinimumLevel(o.logLevel == "error" ? LogLevel::Error : o.logLevel == "warning" ? LogLevel::Warning : LogLevel::Info);
    const fs::path assets = o.assetsDir.empty() ? DefaultAssetsDir(argv0) : fs::path(o.assetsDir);
    if (!fs::is_directory(assets)) {
        Log::Error("content folder not found: " + assets.string() + " (use --assets DIR)");
        return static_cast<int>(ExitCode::BadContent);
    }

    // Headless runs never touch a player's save unless a folder is named.
    DataDirResult data = ResolveDataDir(o.dataDir.empty() ? std::nullopt : std::optional<std::string>(o.dataDir),
                                        o.headless);
    if (!data) {
        Log::Error(data.error);
        return static_cast<int>(ExitCode::BadContent);
    }
    PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>(fs::path(data.path) / PreferenceStore::kFileName));
    if (data.scratch) Log::Info("data folder (scratch): " + data.path);

    std::uint64_t seed = o.seed;
    if (!o.seedGiven && !o.headless)
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Engine().Seed(seed);

    DebugLines::SetEnabled(o.debugDraw);

    Engine engine;
    try {
        ContentSummary content = LoadContent(assets, &engine);
        Log::Info("content: " + std::to_string(content.templateCount) + " templates, " +
                  std::to_string(content.scenes.size()) + " scenes from " + assets.string());
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return static_cast<int>(ExitCode::BadContent);
    }
    // Scenes are assembled by builders; until the game's scenes exist they start empty.
    for (const std::string& name : engine.SceneList()) engine.RegisterSceneBuilder(name, [](Scene&) {});
    engine.LoadScene(0);

    ExitCode code;
    if (o.headless) {
        HeadlessOptions ho;
        ho.maxFrames = o.frames > 0 ? o.frames : kDefaultHeadlessFrames;
        code = HeadlessHost::Run(engine, ho);
        Log::Info("headless run finished after " + std::to_string(ho.maxFrames) + " frames");
    } else {
        WindowOptions wo;
        wo.maxFrames = o.frames;
        SdlHost host(wo);
        if (!host.Open()) {
            Log::Error("no window could be opened; run with --headless on a machine without a display");
            return static_cast<int>(ExitCode::RuntimeError);
        }
        code = host.Run(engine);
    }
    if (data.scratch) {
        std::error_code ec;
        fs::remove_all(data.path, ec);  // a scratch folder belongs to this run only
    }
    return static_cast<int>(code);
}

}  // namespace vesk
