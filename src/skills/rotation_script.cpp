#include "skills/rotation_script.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/entity.h"
#include "platform/scene/time.h"

namespace vesk {

void RotationScript::OnUpdate() {
    const float length = glm::length(RotationDir);
    if (length <= 0) return;  // no axis to turn about
    const float degrees = RotationSpeedInDegreesPerSec * Time::DeltaTime();
    Transform& t = GetTransform();
    // About the entity's own axis, so a spinner tilted by its parent spins in its own plane.
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), RotationDir / length));
}

}  // namespace vesk
