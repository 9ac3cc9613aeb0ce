/*
 * Steers by blending the facing towards a random point and stepping along it. Each update measures
 * the distance before moving, and a point is given up as soon as that distance stops shrinking.
 */
#include "skills/random_walk_movement.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "gameplay/i_character.h"
#include "platform/base/random.h"

namespace vesk {

void RandomWalkMovement::Init(const glm::vec3& startPos, const glm::vec3& direction, float baseSpeed,
                              ICharacter* targetChar) {
    _position = startPos;
    _forward = direction;
    _baseSpeed = baseSpeed;
    // Null during the first SelectTarget, which then centres on `_position`; that must be set by
    // now.
    _targetChar = nullptr;
    _target = SelectTarget();
    _targetChar = targetChar;
}

glm::vec3 RandomWalkMovement::SelectTarget() {
    const glm::vec2 r = Random::Engine().InsideUnitCircle() * 15.0f;
    const glm::vec3 centre = _targetChar ? _targetChar->Position() : _position;
    // Infinity makes the first distance to the new point count as progress.
    _nearestDist = std::numeric_limits<float>::infinity();
    return centre + glm::vec3(r.x, 0, r.y);
}

void RandomWalkMovement::Update(float dt, const CharacterStats&) {
    const glm::vec3 toTarget = _target - _position;
    const float dist = glm::length(toTarget);
    if (dist > 0.00001f) {
        // A facing that turns exactly half-way round in one step would have no length; keep the old one.
        const glm::vec3 turned = _forward + (toTarget / dist - _forward) * 10.0f * dt;
        const float len = glm::length(turned);
        if (len > 1e-6f) _forward = turned / len;
    }
    _position += _forward * _baseSpeed * dt;
    // Progress must exceed 0.01: with a nearest distance of 3, reaching 2.995 picks a new point,
    // while 2.9 is stored.
    if (dist >= _nearestDist - 0.01f)
        _target = SelectTarget();
    else
        _nearestDist = std::min(dist, _nearestDist);
}

}  // namespace vesk
