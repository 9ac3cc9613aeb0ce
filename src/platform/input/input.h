#pragma once
// The game's own input state, built from events (from the window host, a scripted source in
// headless runs, or tests). "Pressed this frame" is true in exactly one frame.
// Pointer and touch positions are in pixels with the origin at the bottom-left of the screen.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace vesk {

enum class Key : int {
    None = 0,
    A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0 = 30, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space = 40, Enter, Escape, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
    Left = 50, Right, Up, Down,
    F1 = 60, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Plus = 80, Minus, Comma, Period,
    Count = 96
};

enum class GamepadButton : int { South = 0, East = 1, West = 2, North = 3, Start = 4, Back = 5, Count = 8 };

struct InputEvent {
    enum class Type : int {
        KeyDown = 0,
        KeyUp = 1,
        PointerMove = 2,
        PointerDown = 3,
        PointerUp = 4,
        TouchBegin = 5,
        TouchMove = 6,
        TouchEnd = 7,
        GamepadAxis = 8,    ///< axis 0: left x, 1: left y (up positive); value in [-1, 1]
        GamepadButton = 9,  ///< button, value 1 down / 0 up
        GamepadConnected = 10,
    };
    Type type = Type::KeyDown;
    Key key = Key::None;
    int button = 0;   ///< pointer button (0 primary) or gamepad button
    int touchId = 0;
    int axis = 0;
    float value = 0;
    glm::vec2 position{0.0f};

    static InputEvent KeyDown(Key k) { return {Type::KeyDown, k}; }
    static InputEvent KeyUp(Key k) { return {Type::KeyUp, k}; }
    static InputEvent PointerMove(glm::vec2 p) { return {Type::PointerMove, Key::None, 0, 0, 0, 0, p}; }
    static InputEvent PointerDown(glm::vec2 p, int b = 0) { return {Type::PointerDown, Key::None, b, 0, 0, 0, p}; }
    static InputEvent PointerUp(glm::vec2 p, int b = 0) { return {Type::PointerUp, Key::None, b, 0, 0, 0, p}; }
    static InputEvent Touch(Type t, int id, glm::vec2 p) { return {t, Key::None, 0, id, 0, 0, p}; }
    static InputEvent Axis(int axis, float v) { return {Type::GamepadAxis, Key::None, 0, 0, axis, v, {}}; }
};

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3 };

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

/// Supplies events for a frame (headless pilot, replay). Called once per frame before polling.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Produce(class Input& input) = 0;
};

/// Sees the events queued for a frame from outside (host, tests, a replay), once per frame before
/// the source adds its own: recording a run keeps exactly what the source cannot make again.
class IInputTap {
public:
    virtual ~IInputTap() = default;
    virtual void OnFrameEvents(const std::vector<InputEvent>& events) = 0;
};

class Input {
public:
    /// Queues an event for the next BeginFrame.
    void Push(const InputEvent& e);
    /// Applies the queued events: step 1 of the frame.
    void BeginFrame();
    void SetSource(IInputSource* source) { _source = source; }
    void SetTap(IInputTap* tap) { _tap = tap; }
    void Clear();

    bool GetKey(Key k) const { return _down[Idx(k)]; }
    bool GetKeyDown(Key k) const { return _pressed[Idx(k)]; }
    bool GetKeyUp(Key k) const { return _released[Idx(k)]; }
    bool AnyKeyDown() const;

    glm::vec2 PointerPosition() const { return _pointer; }
    bool GetPointer(int button = 0) const { return button >= 0 && button < 3 && _pointerDown[button]; }
    bool GetPointerDown(int button = 0) const { return button >= 0 && button < 3 && _pointerPressed[button]; }
    bool GetPointerUp(int button = 0) const { return button >= 0 && button < 3 && _pointerReleased[button]; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch& GetTouch(int index) const;

    bool GamepadConnected() const { return _gamepad; }
    glm::vec2 GamepadLeftStick() const { return _stick; }
    bool GetGamepadButton(GamepadButton b) const { return _padDown[static_cast<int>(b)]; }
    bool GetGamepadButtonDown(GamepadButton b) const { return _padPressed[static_cast<int>(b)]; }

    /// The engine's input (class-wide).
    static Input& Current();

private:
    static int Idx(Key k) {
        int i = static_cast<int>(k);
        return (i >= 0 && i < static_cast<int>(Key::Count)) ? i : 0;
    }
    static constexpr int kKeys = static_cast<int>(Key::Count);
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _work;
    std::array<bool, kKeys> _down{}, _pressed{}, _released{};
    glm::vec2 _pointer{0.0f};
    std::array<bool, 3> _pointerDown{}, _pointerPressed{}, _pointerReleased{};
    std::vector<Touch> _touches;
    bool _gamepad = false;
    glm::vec2 _stick{0.0f};
    std::array<bool, static_cast<int>(GamepadButton::Count)> _padDown{}, _padPressed{};
    IInputSource* _source = nullptr;
    IInputTap* _tap = nullptr;
};

}  // namespace vesk
