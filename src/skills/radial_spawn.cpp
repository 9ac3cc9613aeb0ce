/*
 * Steps a running index round the circle, one direction per call.
 */
#include "skills/radial_spawn.h"

#include <cmath>

#include "gameplay/i_character.h"

namespace vesk {

void RadialSpawn::Generate(glm::vec3& position, glm::vec3& dir) {
    constexpr float kTwoPi = 6.28318530718f;
    const int n = _stats->GetModifiedCount(ActiveSkillStatType::SpawnCount, _character->Stats());
    const int k = _radialIndex;
    float angle = 0;
    if (n > 0) {
        // The index wraps at the current n: if n falls from 8 to 4 at k = 6, this shot gets 3 pi,
        // and the next index is 3.
        _radialIndex = (k + 1) % n;
        angle = kTwoPi / static_cast<float>(n) * static_cast<float>(k);
    }
    position = _character->Position();
    dir = glm::vec3(std::cos(angle), 0, std::sin(angle));
}

}  // namespace vesk
