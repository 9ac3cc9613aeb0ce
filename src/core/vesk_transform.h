#pragma once
// A transform as a plain value: position, rotation and scale.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace vesk {

class Transform;

struct VeskTransform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    /// The world pose of a scene transform (lossy scale).
    static VeskTransform From(const Transform& t);
    /// Translation x rotation x scale.
    glm::mat4 Matrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const { return position + rotation * (scale * p); }
};

}  // namespace vesk
