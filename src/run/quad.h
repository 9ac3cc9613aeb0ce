#pragma once
// Four points in order around an outline (the visible region: the ground points under the screen's
// lower-left, lower-right, upper-right and upper-left corners).
#include <glm/vec3.hpp>

namespace vesk {

struct Quad {
    Quad() = default;
    Quad(const glm::vec3& v0, const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& v3)
        : V0(v0), V1(v1), V2(v2), V3(v3) {}
    const glm::vec3& operator[](int i) const { return i == 0 ? V0 : i == 1 ? V1 : i == 2 ? V2 : V3; }

    glm::vec3 V0{0.0f};
    glm::vec3 V1{0.0f};
    glm::vec3 V2{0.0f};
    glm::vec3 V3{0.0f};
};

}  // namespace vesk
