#pragma once
// Headless screenshots: runs the engine's active scene for a number of fixed 1/30 s frames on
// SDL's offscreen window, rendering each one, and writes the last frame as a PNG.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/exit_codes.h"

namespace vesk {

class Engine;
class GlBackend;

struct ScreenshotOptions {
    std::string File;
    std::int64_t Frames = 60;
    int Width = 540;
    int Height = 960;
    /// The shader folder (the assets' "shaders").
    std::string ShaderDir;
    /// Called once the window's renderer exists; what it returns is kept until the frames are
    /// done and released before the renderer (the game's interface drawing uses this).
    std::function<std::shared_ptr<void>(GlBackend&)> WhileRendering;
};

/// Done when the image was written; RuntimeError when GL could not start, the engine stopped
/// early or the file could not be written (each logged).
ExitCode RenderScreenshot(Engine& engine, const ScreenshotOptions& options);

}  // namespace vesk
