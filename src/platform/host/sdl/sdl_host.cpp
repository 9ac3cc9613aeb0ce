/*
 * Runs the engine in an SDL window with an OpenGL ES 3.0 context. Open creates the window and the
 * context, and Run calls it when there is no window yet. Each pass of Run pumps SDL events into
 * the engine's input, measures or fixes the time step, clears the back buffer, runs one engine
 * frame, swaps and then sleeps off spare time. The drawable size kept in _width and _height links
 * the parts: resize events update it, and both the viewport and the pointer coordinates depend on
 * it.
 */
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/host/sdl/sdl_rumble.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {
// The three ranges map by offset, so Key must keep its letters, digits and function keys
// consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2. Keys without a
// mapping become Key::None.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        // The equals key counts as plus, since on many layouts plus is the shifted form of that
        // key.
        case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return Key::Plus;
        case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        default: return Key::None;
    }
}
}  // namespace

SdlHost::SdlHost(WindowOptions options) : _options(std::move(options)) {}

SdlHost::~SdlHost() {
    // The window and its context are hidden, not destroyed: destroying the last GL window unloads
    // the GL driver, whose own allocations the leak checker then reports as ours. They are SDL's
    // (still reachable) until the process ends. SDL_Quit is left out for the same reason.
    if (_window) SDL_HideWindow(_window);
}

// The order matters: the driver hint must precede SDL_Init, and the GL attributes must be set
// before the window is created. Failures are logged and reported as false.
bool SdlHost::Open() {
    if (_options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("window: SDL could not start: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | (_options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, flags);
    if (!_window) {
        Log::Error(std::string("window: cannot create the window: ") + SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        Log::Error(std::string("window: cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Needs a current context. Offscreen runs do not wait for a display; windowed ones ask to swap
    // in step with it.
    SDL_GL_SetSwapInterval(_options.offscreen ? 0 : 1);
    // The size in pixels can differ from the requested window size on high-density displays, and
    // the viewport needs pixels.
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    Log::Info(std::string("window: ") + std::to_string(_width) + "x" + std::to_string(_height) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

// Drains the whole queue, so the engine frame that follows sees all input that has arrived. A quit
// request only sets _quit; Run acts on it.
void SdlHost::PumpEvents(Engine& engine) {
    Input& in = Input::Current();
    SDL_Event ev;
    // SDL counts y downwards from the top, the engine's input upwards from the bottom: in a window
    // 720 high, y = 20 becomes 700.
    auto pos = [this](int x, int y) { return glm::vec2(static_cast<float>(x), static_cast<float>(_height - y)); };
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: _quit = true; break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so holding a key gives a single KeyDown.
                if (!ev.key.repeat) in.Push(InputEvent::KeyDown(MapKey(ev.key.keysym.sym)));
                break;
            case SDL_KEYUP: in.Push(InputEvent::KeyUp(MapKey(ev.key.keysym.sym))); break;
            case SDL_MOUSEMOTION: in.Push(InputEvent::PointerMove(pos(ev.motion.x, ev.motion.y))); break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse button. Those are skipped here and on
                // release, because the finger events below already deliver the touch. SDL numbers
                // buttons from 1, so the left button becomes 0.
                if (ev.button.which != SDL_TOUCH_MOUSEID)
                    in.Push(InputEvent::PointerDown(pos(ev.button.x, ev.button.y), ev.button.button - 1));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID)
                    in.Push(InputEvent::PointerUp(pos(ev.button.x, ev.button.y), ev.button.button - 1));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto type = ev.type == SDL_FINGERDOWN ? InputEvent::Type::TouchBegin
                            : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchEnd
                                                      : InputEvent::Type::TouchMove;
                // Finger coordinates are fractions of the window, not pixels: y = 0.25 in a height
                // of 720 becomes 540 from the bottom.
                glm::vec2 p(ev.tfinger.x * static_cast<float>(_width), (1.0f - ev.tfinger.y) * static_cast<float>(_height));
                in.Push(InputEvent::Touch(type, static_cast<int>(ev.tfinger.fingerId), p));
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // SDL also sends this event for pads that were plugged in before the start. A pad
                // must be opened before it delivers axis and button events.
                if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
                    // Haptics rumble the pads the host has opened.
                    static SdlRumble rumble;
                    rumble.Prune();
                    rumble.Add(pad);
                    // This pointer is kept beyond the case, which is why rumble has to be static.
                    Rumble::SetCurrent(&rumble);
                    InputEvent e;
                    e.type = InputEvent::Type::GamepadConnected;
                    e.value = 1;
                    in.Push(e);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                // Dividing by 32767 maps full right to exactly 1, while full left, -32768, falls a
                // hair below -1. SDL's y axis grows downwards, so it is negated to make up
                // positive. The other axes are ignored.
                if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    in.Push(InputEvent::Axis(0, static_cast<float>(ev.caxis.value) / 32767.0f));
                else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    in.Push(InputEvent::Axis(1, -static_cast<float>(ev.caxis.value) / 32767.0f));
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                InputEvent e;
                e.type = InputEvent::Type::GamepadButton;
                e.value = ev.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f;
                // Buttons are passed on by their place on the pad, so A becomes South. Anything
                // else gets -1 and is not pushed.
                switch (ev.cbutton.button) {
                    case SDL_CONTROLLER_BUTTON_A: e.button = static_cast<int>(GamepadButton::South); break;
                    case SDL_CONTROLLER_BUTTON_B: e.button = static_cast<int>(GamepadButton::East); break;
                    case SDL_CONTROLLER_BUTTON_X: e.button = static_cast<int>(GamepadButton::West); break;
                    case SDL_CONTROLLER_BUTTON_Y: e.button = static_cast<int>(GamepadButton::North); break;
                    case SDL_CONTROLLER_BUTTON_START: e.button = static_cast<int>(GamepadButton::Start); break;
                    case SDL_CONTROLLER_BUTTON_BACK: e.button = static_cast<int>(GamepadButton::Back); break;
                    default: e.button = -1;
                }
                if (e.button >= 0) in.Push(e);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    // Losing focus pauses the engine even while the window is still visible.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: engine.SetAppPaused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: engine.SetAppPaused(false); break;
                    // Pointer events later in the same queue are already flipped with the new
                    // height.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: SDL_GL_GetDrawableSize(_window, &_width, &_height); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

// Returns RuntimeError when the window cannot be opened, otherwise the engine's own exit code,
// whichever condition ended the loop.
ExitCode SdlHost::Run(Engine& engine) {
    if (!_window && !Open()) return ExitCode::RuntimeError;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    // Seconds since Run began; subtracting the integer counters first keeps the precision that
    // large counter values would lose as doubles.
    auto now = [&]() { return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq); };
    // With a fixed step the engine gets no wall clock from here.
    if (_options.fixedStep <= 0) engine.SetRealtimeClock(now);
    double last = now();
    for (std::int64_t frame = 0; !_quit && (_options.maxFrames == 0 || frame < _options.maxFrames); ++frame) {
        PumpEvents(engine);
        // A quit found while pumping ends the loop before another frame is run.
        if (_quit) break;
        double t = now();
        // Measured from frame start to frame start, so the swap and the sleep below are included.
        // The cap turns a long stall into one step of kMaxDelta, and the excess time is dropped
        // because last moves to t.
        double dt = _options.fixedStep > 0 ? _options.fixedStep : std::min(t - last, kMaxDelta);
        last = t;
        glViewport(0, 0, _width, _height);
        glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!engine.Frame(dt)) break;
        // Called before the swap, while the back buffer still holds the finished frame; after a
        // swap its contents are undefined.
        if (_options.afterFrame && !_options.afterFrame()) break;
        SDL_GL_SwapWindow(_window);
        // Pace to the target frame rate (the swap interval may already wait for the display).
        const int fps = Time::TargetFrameRate();
        if (fps > 0 && _options.fixedStep <= 0) {
            double frameEnd = t + 1.0 / fps;
            double remaining = frameEnd - now();
            // Sleeps about 1 ms short, since SDL_Delay may overrun. At 30 fps with 10 ms used,
            // 23.3 ms remain and the delay is 22 ms; with 2 ms or less left it does not sleep.
            if (remaining > 0.002) SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
        }
    }
    return engine.GetExitCode();
}

}  // namespace vesk
