/*
 * Update alone turns the angle; Generate only reads it, so shots between two updates share a
 * direction.
 */
#include "skills/rotational_spawn.h"

#include <cmath>

#include "core/draw_helper.h"
#include "gameplay/i_character.h"
#include "skills/full_turn.h"

namespace vesk {

void RotationalSpawn::Update(float dt, const CharacterStats&) {
    // With a period of 2 seconds, a dt of 0.5 adds pi / 2, a quarter turn.
    _rotationValue = FullTurn::Wrap(_rotationValue + dt * FullTurn::kTwoPi / _rotationPeriod);
}

void RotationalSpawn::Generate(glm::vec3& position, glm::vec3& dir) {
    position = _character->Position();
    dir = glm::vec3(std::cos(_rotationValue), 0, std::sin(_rotationValue));
}

void RotationalSpawn::DebugDraw() {
    glm::vec3 pos, dir;
    Generate(pos, dir);
    DrawHelper::DrawRay(pos, dir, glm::vec4(1, 0, 0, 1));
}

}  // namespace vesk
