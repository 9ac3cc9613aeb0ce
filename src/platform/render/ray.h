#pragma once
// A ray and a plane in world space (camera rays, frustum planes).
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace vesk {

struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};  ///< unit length
    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

/// Points p with dot(Normal, p) + Distance >= 0 are on the inner side.
struct Plane {
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    float Distance = 0;
    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(Normal, p) + Distance; }
};

}  // namespace vesk
