/*
 * Copies a scene transform's world pose into a plain value and builds a matrix that scales a point
 * first, then rotates it, then translates it.
 */
#include "core/vesk_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/transform.h"

namespace vesk {

VeskTransform VeskTransform::From(const Transform& t) {
    VeskTransform v;
    v.position = t.Position();
    v.rotation = t.Rotation();
    v.scale = t.LossyScale();
    return v;
}

glm::mat4 VeskTransform::Matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

}  // namespace vesk
