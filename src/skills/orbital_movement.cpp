#include "skills/orbital_movement.h"

#include <algorithm>
#include <cmath>

#include "gameplay/i_character.h"
#include "skills/full_turn.h"

namespace vesk {

void OrbitalMovement::Init(ICharacter* character, float radius, float rotationPeriod,
                           float radiusIncreaseSpeed, float maxAngularSpeedInRadian) {
    _character = character;
    _radius = radius;
    _rotationPeriod = rotationPeriod;
    _radiusIncreaseSpeed = radiusIncreaseSpeed;
    _maxAngularSpeedInRadian = maxAngularSpeedInRadian;
    _modifiedRadius = radius;
    _angle = 0;
    Update(0, _character->Stats());
}

void OrbitalMovement::Update(float dt, const CharacterStats&) {
    // The turn speeds up as the path widens: the divisor falls from 1 at the start radius to 0 at
    // eleven times it. Beyond that it would turn negative and spin the path backwards, and a start
    // radius of 0 would divide by zero, so it stops at a small positive floor and the angular
    // limit takes over.
    const float widening = _radius > 0 ? _modifiedRadius / _radius : (_modifiedRadius > 0 ? kFarWider : 1.0f);
    const float divisor = std::max(kMinDivisor, 1 + (1 - widening) * 0.1f);
    const float step =
        std::min(_maxAngularSpeedInRadian * dt, (FullTurn::kTwoPi / _rotationPeriod) * dt / divisor);
    _angle = FullTurn::Wrap(_angle + step);
    const glm::vec3 d(std::cos(_angle), 0, std::sin(_angle));
    _modifiedRadius += _radiusIncreaseSpeed * dt;
    _position = _character->Position() + d * _modifiedRadius;
    _forward = glm::vec3(-std::sin(_angle), 0, std::cos(_angle));
}

}  // namespace vesk
