/*
 * Advances a point along the line and derives the shown position from it plus a sideways offset.
 */
#include "skills/sinusoidal_movement.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace vesk {

void SinusoidalMovement::Init(const glm::vec3& startPosition, const glm::vec3& direction, float magnitude,
                              float oscillationSpeed, float baseSpeed) {
    _position = startPosition;
    _linearPos = startPosition;
    _forward = direction;
    // Of unit length only for a level unit direction; a vertical one gives zero and no swing.
    _right = glm::cross(direction, glm::vec3(0, 1, 0));
    _magnitude = magnitude;
    _oscillationSpeed = oscillationSpeed;
    _baseSpeed = baseSpeed;
    _time = 0;
}

void SinusoidalMovement::Update(float dt, const CharacterStats&) {
    constexpr float kTwoPi = 6.28318530718f;
    _time += dt;
    _linearPos += _forward * _baseSpeed * dt;
    // At 0.5 cycles per second the offset peaks after 0.5 seconds.
    _position = _linearPos + _right * (std::sin(_oscillationSpeed * _time * kTwoPi) * _magnitude);
}

}  // namespace vesk
