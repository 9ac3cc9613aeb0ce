/*
 * Picks a start point on the line through the owner at right angles to its facing.
 */
#include "skills/forward_spawn.h"

#include <glm/geometric.hpp>

#include "core/draw_helper.h"
#include "gameplay/i_character.h"
#include "platform/base/random.h"

namespace vesk {

void ForwardSpawn::Generate(glm::vec3& position, glm::vec3& dir) {
    dir = _character->Forward();
    const float u = Random::Engine().Value();
    // Centres the random value on zero: facing +z, an amount of 2 and u = 0.75 shift the point 0.5
    // towards +x.
    position =
        _character->Position() + glm::cross(glm::vec3(0, 1, 0), dir) * ((u - 0.5f) * _randomizationAmount);
}

void ForwardSpawn::DebugDraw() {
    glm::vec3 pos, dir;
    Generate(pos, dir);
    DrawHelper::DrawRay(pos, dir, glm::vec4(1, 0, 0, 1));
}

}  // namespace vesk
