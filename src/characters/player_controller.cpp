/*
 * Picks one movement direction per frame, trying keys first, then the stick, then the gamepad, and
 * writes it to the hero's MovementDir for the hero to use in its own update.
 */
#include "characters/player_controller.h"

#include <glm/geometric.hpp>

#include "characters/player_script.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/floating_stick.h"
#include "platform/ui/move_input.h"

namespace vesk {

glm::vec2 PlayerController::ReadDirection(FloatingStick* stick, const Input& input) {
    glm::vec2 dir = stick ? stick->Direction() : glm::vec2(0.0f);
    const glm::vec2 keys = MoveInput::Keyboard(input);
    if (glm::length(keys) > 0)
        dir = keys;
    else if (glm::length(dir) <= 0)
        dir = MoveInput::Gamepad(input);
    // A zero vector stays zero, since normalising it would divide by zero.
    if (glm::length(dir) > 0) dir = glm::normalize(dir);
    return dir;
}

void PlayerController::OnStart() {
    _player = GetScene().FindComponent<PlayerScript>();
    _joystick = GetScene().FindComponent<FloatingStick>();
}

void PlayerController::OnUpdate() {
    // Searches again while the handle is empty, so a hero that appears after start-up is still
    // found.
    if (!_player) _player = GetScene().FindComponent<PlayerScript>();
    PlayerScript* player = _player.Get();
    if (!player) return;
    player->MovementDir = ReadDirection(_joystick.Get(), Input::Current());
}

}  // namespace vesk
