/*
 * Drives the engine in an offscreen window for a fixed number of frames and saves the last one.
 * The host calls a lambda after each frame, which counts and, on the final frame, reads the pixels
 * through a backend pointer filled in once the renderer exists. Nothing is written until the run
 * has ended well.
 */
#include "platform/render/host/screenshot.h"

#include <vector>

#include "platform/base/log.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/render/host/window_renderer.h"
#include "platform/render/image_io.h"
#include "platform/scene/engine.h"

namespace vesk {

ExitCode RenderScreenshot(Engine& engine, const ScreenshotOptions& o) {
    // The counter is first compared at 1, so a target of 0 or less would never match and nothing
    // would be captured.
    if (o.Frames < 1) {
        Log::Error("screenshot: at least one frame is needed");
        return ExitCode::RuntimeError;
    }
    std::int64_t frames = 0;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    bool captured = false;
    GlBackend* backend = nullptr;
    WindowOptions wo;
    wo.title = "Vesk screenshot";
    wo.width = o.Width;
    wo.height = o.Height;
    wo.offscreen = true;
    wo.fixedStep = 1.0 / 30.0;
    wo.maxFrames = o.Frames;
    // Read before the swap: the offscreen window's buffer still holds the frame.
    wo.afterFrame = [&]() {
        if (++frames == o.Frames && backend) captured = backend->ReadPixels(nullptr, pixels, w, h);
        return true;
    };
    // The inner scope closes the host before the file is written; the pixels, size and counter
    // live outside it and survive.
    ExitCode code;
    {
        SdlHost host(wo);
        if (!host.Open()) return ExitCode::RuntimeError;
        auto renderer = WindowRenderer::Install(engine, host, o.ShaderDir);
        if (!renderer) return ExitCode::RuntimeError;
        backend = &renderer->Backend();
        std::shared_ptr<void> attached;
        if (o.WhileRendering) attached = o.WhileRendering(*backend);
        code = host.Run(engine);
        attached.reset();
        // The renderer goes before the host's context.
        renderer.reset();
        // The lambda captured this variable by reference, so it must not keep pointing at the
        // destroyed backend.
        backend = nullptr;
    }
    if (code != ExitCode::Done) return code;
    if (!captured) {
        Log::Error("screenshot: the engine stopped after " + std::to_string(frames) + " of " +
                   std::to_string(o.Frames) + " frames; no image");
        return ExitCode::RuntimeError;
    }
    if (!WritePng(o.File, w, h, pixels)) {
        Log::Error("screenshot: cannot write " + o.File);
        return ExitCode::RuntimeError;
    }
    Log::Info("screenshot: " + o.File + " (" + std::to_string(w) + "x" + std::to_string(h) + ", frame " +
              std::to_string(frames) + ")");
    return ExitCode::Done;
}

}  // namespace vesk
