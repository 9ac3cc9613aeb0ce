/*
 * Steers in three stages: the target is sampled on a timer, a smoothed point drifts towards the
 * sample, and the velocity heads for that point.
 */
#include "characters/enemy_ai_navigation.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/base/random.h"

namespace vesk {

void AINavigation::OnInit(float targetUpdateCooldown, const glm::vec3& forward) {
    _targetUpdateCooldown = targetUpdateCooldown;
    _velocity = glm::vec3(0.0f);
    _dir = forward;
    _targetUpdateTimer = Random::Engine().Range(0.0f, 0.1f);
}

void AINavigation::Update(const glm::vec3& position, float speed, const glm::vec3& targetPos, bool doNotMove,
                          float dt) {
    _targetUpdateTimer -= dt;
    if (_targetUpdateTimer <= 0) {
        _targetPos = targetPos;
        // Adding keeps the remainder: -0.01 with a 0.4 cooldown becomes 0.39.
        _targetUpdateTimer += _targetUpdateCooldown;
    }
    _smoothTarget += (_targetPos - _smoothTarget) * dt * 3.0f;
    const glm::vec3 toTarget = _smoothTarget - position;
    const float distance = glm::length(toTarget);
    if (distance > 0) {
        // At distance 0.05, speed 3 and dt 0.02 the step is 0.05 rather than 0.06, giving velocity
        // 2.5.
        const float step = std::min(distance, speed * dt);
        if (step > 0) {
            _dir = toTarget / distance;
            _velocity = _dir * step / dt;
        } else {
            _velocity = glm::vec3(0.0f);
        }
    }
    // Applied last so that a standing enemy still turns towards its target.
    if (doNotMove) _velocity = glm::vec3(0.0f);
}

}  // namespace vesk
