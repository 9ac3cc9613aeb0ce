/*
 * Moves a point along a fixed direction, ignoring the shooter's stats after launch.
 */
#pragma once
// A straight flight at a fixed speed.
#include "skills/i_movement_component.h"

namespace vesk {

class LinearMovement final : public PooledMovement<LinearMovement> {
public:
    LinearMovement() = default;
    LinearMovement(const glm::vec3& startPosition, const glm::vec3& direction, float baseSpeed) {
        Init(startPosition, direction, baseSpeed);
    }
    // Sets every field of the flight, so a reused pool object keeps nothing from its last one.
    void Init(const glm::vec3& startPosition, const glm::vec3& direction, float baseSpeed) {
        _position = startPosition;
        _forward = direction;
        _baseSpeed = baseSpeed;
    }

    // The direction is not normalised, so its length scales the speed: (0, 0, 2) at speed 5 covers
    // 10 units a second.
    void Update(float dt, const CharacterStats&) override { _position += _forward * _baseSpeed * dt; }
    glm::vec3 Position() const override { return _position; }
    glm::vec3 Forward() const override { return _forward; }

private:
    glm::vec3 _position{0.0f};
    glm::vec3 _forward{0, 0, 1};
    float _baseSpeed = 0;
};

}  // namespace vesk
