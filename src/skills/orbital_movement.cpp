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
    const float step =
        std::min(_maxAngularSpeedInRadian * dt,
                 (FullTurn::kTwoPi / _rotationPeriod) * dt / (1 + (1 - _modifiedRadius / _radius) * 0.1f));
    _angle = FullTurn::Wrap(_angle + step);
    const glm::vec3 d(std::cos(_angle), 0, std::sin(_angle));
    _modifiedRadius += _radiusIncreaseSpeed * dt;
    _position = _character->Position() + d * _modifiedRadius;
    _forward = glm::vec3(-std::sin(_angle), 0, std::cos(_angle));
}

}  // namespace vesk
