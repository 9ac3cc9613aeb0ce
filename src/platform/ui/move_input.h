#pragma once
// The hero's steering: the on-screen stick, or (beyond the stick, for desktop play) the keys W A S D
// and the arrows, or a gamepad's left stick. All give a vector of length at most 1.
#include <glm/vec2.hpp>

namespace vesk {

class FloatingStick;
class Input;

class MoveInput {
public:
    /// The gamepad stick's dead zone, as a fraction of full deflection.
    static constexpr float kGamepadDeadZone = 0.15f;

    /// The stick's direction when it is held; else the gamepad's left stick when deflected past its
    /// dead zone; else the keys (diagonals normalised).
    static glm::vec2 Read(FloatingStick* stick, const Input& input);
    static glm::vec2 Keyboard(const Input& input);
    static glm::vec2 Gamepad(const Input& input);
};

}  // namespace vesk
