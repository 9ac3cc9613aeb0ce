/*
 * Turns a queue of input events into per-frame state that the getters read. Push only stores an
 * event; BeginFrame applies the queue in arrival order, so state stays constant between two calls.
 * Held state carries over from frame to frame, while the pressed and released flags are rebuilt
 * each time.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/base/errors.h"

namespace vesk {

void Input::Push(const InputEvent& e) { _queue.push_back(e); }

// The pointer position, the gamepad connection flag, the source and the tap survive this reset.
void Input::Clear() {
    _queue.clear();
    _down = {};
    _pressed = {};
    _released = {};
    _pointerDown = {};
    _pointerPressed = {};
    _pointerReleased = {};
    _touches.clear();
    _stick = {0, 0};
    _padDown = {};
    _padPressed = {};
}

void Input::BeginFrame() {
    if (_tap) _tap->OnFrameEvents(_queue);
    if (_source) _source->Produce(*this);
    _pressed = {};
    _released = {};
    _pointerPressed = {};
    _pointerReleased = {};
    _padPressed = {};
    // Ended touches leave; the others are stationary until an event moves them.
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   _touches.end());
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // The work list is empty here, so the swap also empties the queue, and both vectors keep their
    // capacity for later frames.
    _work.swap(_queue);
    for (const InputEvent& e : _work) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                // Only a change from up to down counts, so repeated KeyDown events do not press
                // again. Down and up within one frame set both flags and leave the key up.
                if (!_down[Idx(e.key)]) _pressed[Idx(e.key)] = true;
                _down[Idx(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp:
                if (_down[Idx(e.key)]) _released[Idx(e.key)] = true;
                _down[Idx(e.key)] = false;
                break;
            case InputEvent::Type::PointerMove: _pointer = e.position; break;
            case InputEvent::Type::PointerDown:
                _pointer = e.position;
                if (e.button >= 0 && e.button < 3) {
                    if (!_pointerDown[e.button]) _pointerPressed[e.button] = true;
                    _pointerDown[e.button] = true;
                }
                break;
            case InputEvent::Type::PointerUp:
                _pointer = e.position;
                if (e.button >= 0 && e.button < 3) {
                    if (_pointerDown[e.button]) _pointerReleased[e.button] = true;
                    _pointerDown[e.button] = false;
                }
                break;
            case InputEvent::Type::TouchBegin: {
                Touch t;
                t.id = e.touchId;
                t.position = e.position;
                t.phase = TouchPhase::Began;
                _touches.push_back(t);
                break;
            }
            case InputEvent::Type::TouchMove:
                for (Touch& t : _touches)
                    if (t.id == e.touchId && t.phase != TouchPhase::Ended) {
                        // Deltas add up over the frame: moves from x 10 to 13 and then 15 give 5.
                        t.deltaPosition += e.position - t.position;
                        t.position = e.position;
                        // A touch that starts and moves in the same frame stays Began, so readers
                        // do not miss its start.
                        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                    }
                break;
            case InputEvent::Type::TouchEnd:
                for (Touch& t : _touches)
                    if (t.id == e.touchId) {
                        t.position = e.position;
                        // The touch stays listed for this frame so that its end can be read; the
                        // next BeginFrame erases it.
                        t.phase = TouchPhase::Ended;
                    }
                break;
            case InputEvent::Type::GamepadAxis:
                if (e.axis == 0) _stick.x = std::clamp(e.value, -1.0f, 1.0f);
                if (e.axis == 1) _stick.y = std::clamp(e.value, -1.0f, 1.0f);
                break;
            case InputEvent::Type::GamepadButton:
                if (e.button >= 0 && e.button < static_cast<int>(GamepadButton::Count)) {
                    bool down = e.value > 0.5f;
                    if (down && !_padDown[e.button]) _padPressed[e.button] = true;
                    _padDown[e.button] = down;
                }
                break;
            case InputEvent::Type::GamepadConnected:
                _gamepad = e.value > 0.5f;
                // Held buttons and stick are zeroed on disconnect, as they would otherwise stay
                // set until another event changed them.
                if (!_gamepad) {
                    _stick = {0, 0};
                    _padDown = {};
                }
                break;
        }
    }
    _work.clear();
}

bool Input::AnyKeyDown() const {
    // Scans the pressed flags, so a key held since an earlier frame does not count.
    for (bool b : _pressed)
        if (b) return true;
    return false;
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) throw IndexOutOfRangeError();
    return _touches[static_cast<size_t>(index)];
}

Input& Input::Current() {
    // Allocated on first use and never deleted, so it remains valid during static destruction.
    static Input* in = new Input();
    return *in;
}

}  // namespace vesk
