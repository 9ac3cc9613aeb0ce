#pragma once
// The window host: an SDL2 window with an OpenGL ES 3.0 context, the event pump feeding the
// engine's input, frame pacing to the target frame rate, and app pause on focus loss or minimise.
// With `offscreen` it uses SDL's offscreen driver (EGL pbuffer): the same GL path without a display.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/exit_codes.h"

struct SDL_Window;

namespace vesk {

class Engine;

struct WindowOptions {
    std::string title = "Vesk";
    int width = 540;
    int height = 960;
    bool offscreen = false;
    /// Fixed step instead of the wall clock (deterministic offscreen runs); 0 = real time.
    double fixedStep = 0.0;
    std::int64_t maxFrames = 0;
    /// Called after the engine's frame, before the buffers are swapped; return false to stop.
    std::function<bool()> afterFrame;
};

class SdlHost {
public:
    explicit SdlHost(WindowOptions options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    /// Creates the window and GL context; false with a logged reason when it cannot.
    bool Open();
    ExitCode Run(Engine& engine);

    int Width() const { return _width; }
    int Height() const { return _height; }
    SDL_Window* Window() const { return _window; }
    /// The largest unscaled frame step the window passes to the engine.
    static constexpr double kMaxDelta = 0.1;

private:
    void PumpEvents(Engine& engine);
    WindowOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    bool _quit = false;
};

}  // namespace vesk
