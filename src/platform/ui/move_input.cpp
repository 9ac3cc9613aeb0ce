/*
 * Turns the on-screen stick, the gamepad or the keys into one steering vector, taken from a single
 * source and not blended.
 */
#include "platform/ui/move_input.h"

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/ui/floating_stick.h"

namespace vesk {

glm::vec2 MoveInput::Keyboard(const Input& in) {
    glm::vec2 v{0.0f};
    if (in.GetKey(Key::W) || in.GetKey(Key::Up)) v.y += 1;
    if (in.GetKey(Key::S) || in.GetKey(Key::Down)) v.y -= 1;
    if (in.GetKey(Key::D) || in.GetKey(Key::Right)) v.x += 1;
    if (in.GetKey(Key::A) || in.GetKey(Key::Left)) v.x -= 1;
    // W and D give (1, 1), scaled to about (0.71, 0.71). Opposite keys cancel to length 0, which
    // must not be divided by.
    const float len = glm::length(v);
    return len > 0 ? v / len : v;
}

glm::vec2 MoveInput::Gamepad(const Input& in) {
    if (!in.GamepadConnected()) return {0.0f, 0.0f};
    return FloatingStick::DirectionFor(in.GamepadLeftStick(), 1.0f, kGamepadDeadZone);
}

glm::vec2 MoveInput::Read(FloatingStick* stick, const Input& in) {
    if (stick) {
        const glm::vec2 d = stick->Direction();
        // A held stick wins even when its direction is zero.
        if (stick->Held()) return d;
    }
    const glm::vec2 pad = Gamepad(in);
    if (pad != glm::vec2(0.0f)) return pad;
    return Keyboard(in);
}

}  // namespace vesk
