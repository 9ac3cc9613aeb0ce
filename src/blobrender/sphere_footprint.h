#pragma once
// Where a sphere lands on the screen, tighter than its rectangle: a convex polygon around its
// silhouette. The silhouette of a sphere seen by a camera is the image of the circle of points
// where the view rays touch it; the polygon is the image of a 16-gon drawn around that circle in
// its plane, so it contains every pixel whose ray meets the sphere. Region meshes use it to leave
// out the grid cells a sphere's rectangle covers only with its corners.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vesk {

class Camera;

class SphereFootprint {
public:
    static constexpr int kSides = 16;

    /// The camera's projection, taken once for many spheres.
    explicit SphereFootprint(const Camera& camera);

    /// Outlines the sphere; false when part of it is not in front of the camera (no outline then).
    bool Outline(const glm::vec3& center, float radius);
    /// The x-extent of the outline between heights y0 and y1 (pixels); false when it has none there.
    bool SpanBetween(float y0, float y1, float& xMin, float& xMax) const;
    glm::vec2 Min() const { return _min; }
    glm::vec2 Max() const { return _max; }
    const std::array<glm::vec2, kSides>& Points() const { return _points; }

private:
    glm::mat4 _viewProjection{1.0f};
    glm::vec2 _pixels{1.0f};
    glm::vec3 _eye{0.0f}, _forward{0.0f, 0.0f, 1.0f};
    bool _orthographic = false;
    std::array<glm::vec2, kSides> _points{};
    glm::vec2 _min{0.0f}, _max{0.0f};
};

}  // namespace vesk
