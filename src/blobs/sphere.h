#pragma once
// One blob sphere as the renderers read it: centre (world units), radius and RGBA colour.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

struct Sphere {
    Sphere() = default;
    Sphere(const glm::vec3& center, float radius, const glm::vec4& color)
        : Center(center), Radius(radius), Color(color) {}
    glm::vec3 Center{0.0f};
    float Radius = 0;
    glm::vec4 Color{1.0f};
};

}  // namespace vesk
