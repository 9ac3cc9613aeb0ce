#pragma once
// Turns the on-screen stick, the keyboard (W A S D, and the arrows) and a gamepad into the hero's
// movement direction. Keys override the stick; any non-zero direction is normalised, so the hero
// always moves at full speed.
#include <glm/vec2.hpp>

#include "core/vesk_component.h"

namespace vesk {

class PlayerScript;
class FloatingStick;
class Input;

class PlayerController : public VeskComponent {
    VESK_COMPONENT(PlayerController)
public:
    PlayerController() = default;
    PlayerController(const PlayerController& other) : VeskComponent(other) {}

    /// The direction of this frame from a stick (may be null) and the input state.
    static glm::vec2 ReadDirection(FloatingStick* stick, const Input& input);

    void OnStart() override;
    void OnUpdate() override;

private:
    Handle<PlayerScript> _player;
    Handle<FloatingStick> _joystick;
};

}  // namespace vesk
