/*
 * Reports a fixed position and facing, so that a resting projectile can go through the same
 * movement calls as a flying one.
 */
#pragma once
// A projectile that stays where it was put.
#include "skills/i_movement_component.h"

namespace vesk {

class NoMovement final : public PooledMovement<NoMovement> {
public:
    NoMovement() = default;
    NoMovement(const glm::vec3& position, const glm::vec3& forward) { Init(position, forward); }
    // Sets both fields, so an instance used again keeps nothing of its earlier place.
    void Init(const glm::vec3& position, const glm::vec3& forward) {
        _position = position;
        _forward = forward;
    }

    // Nothing to advance: the position is valid from Init on.
    void Update(float, const CharacterStats&) override {}
    glm::vec3 Position() const override { return _position; }
    glm::vec3 Forward() const override { return _forward; }

private:
    glm::vec3 _position{0.0f};
    glm::vec3 _forward{0, 0, 1};
};

}  // namespace vesk
