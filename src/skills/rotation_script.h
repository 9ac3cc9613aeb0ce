#pragma once
// Decorative spin: turns its entity about an axis of its own at a fixed rate of game time.
#include <glm/vec3.hpp>

#include "core/vesk_component.h"

namespace vesk {

class RotationScript : public VeskComponent {
    VESK_COMPONENT(RotationScript)
public:
    float RotationSpeedInDegreesPerSec = 0;
    glm::vec3 RotationDir{0, 1, 0};

    void OnUpdate() override;
};

}  // namespace vesk
