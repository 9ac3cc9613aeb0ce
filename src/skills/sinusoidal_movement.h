#pragma once
// A flight along a straight line with a sideways sine wave on top.
#include "skills/i_movement_component.h"

namespace vesk {

class SinusoidalMovement final : public PooledMovement<SinusoidalMovement> {
public:
    SinusoidalMovement() = default;
    /// `oscillationSpeed` in cycles per second, `magnitude` the sideways amplitude.
    SinusoidalMovement(const glm::vec3& startPosition, const glm::vec3& direction, float magnitude,
                       float oscillationSpeed, float baseSpeed) {
        Init(startPosition, direction, magnitude, oscillationSpeed, baseSpeed);
    }
    void Init(const glm::vec3& startPosition, const glm::vec3& direction, float magnitude,
              float oscillationSpeed, float baseSpeed);

    void Update(float dt, const CharacterStats& stats) override;
    glm::vec3 Position() const override { return _position; }
    glm::vec3 Forward() const override { return _forward; }

private:
    glm::vec3 _position{0.0f};
    glm::vec3 _forward{0, 0, 1};
    glm::vec3 _linearPos{0.0f};
    glm::vec3 _right{1, 0, 0};
    float _magnitude = 0;
    float _oscillationSpeed = 0;
    float _baseSpeed = 0;
    float _time = 0;
};

}  // namespace vesk
