#pragma once
// A wandering flight: the projectile steers towards random points within 15 units of a target
// character (or of itself) and picks a new point once it stops getting closer.
#include "skills/i_movement_component.h"

namespace vesk {

class ICharacter;

class RandomWalkMovement final : public PooledMovement<RandomWalkMovement> {
public:
    RandomWalkMovement() = default;
    RandomWalkMovement(const glm::vec3& startPos, const glm::vec3& direction, float baseSpeed,
                       ICharacter* targetChar) {
        Init(startPos, direction, baseSpeed, targetChar);
    }
    /// The first point lies around the start position; later ones around `targetChar` when set.
    void Init(const glm::vec3& startPos, const glm::vec3& direction, float baseSpeed, ICharacter* targetChar);

    void Update(float dt, const CharacterStats& stats) override;
    glm::vec3 Position() const override { return _position; }
    glm::vec3 Forward() const override { return _forward; }

    glm::vec3 Target() const { return _target; }

private:
    glm::vec3 SelectTarget();

    glm::vec3 _position{0.0f};
    glm::vec3 _forward{0, 0, 1};
    float _baseSpeed = 0;
    ICharacter* _targetChar = nullptr;
    glm::vec3 _target{0.0f};
    float _nearestDist = 0;
};

}  // namespace vesk
