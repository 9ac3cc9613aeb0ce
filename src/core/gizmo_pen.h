#pragma once
// The line drawing that gizmo actions use during the gizmo pass: every shape is drawn as debug
// lines in the current pen colour, so solid and wire forms both show as outlines.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

struct MeshData;
struct VeskTransform;

class GizmoPen {
public:
    static glm::vec4 Color() { return s_color; }
    static void SetColor(const glm::vec4& color) { s_color = color; }

    static void Line(const glm::vec3& from, const glm::vec3& to);
    /// The 12 edges of the axis-aligned box of that centre and size.
    static void WireBox(const glm::vec3& center, const glm::vec3& size);
    /// Three great circles, one in each axis plane.
    static void WireSphere(const glm::vec3& center, float radius);
    /// The edges of every triangle of the mesh, placed by the transform.
    static void WireMesh(const MeshData& mesh, const VeskTransform& transform);

    static constexpr int SphereSegments = 24;

private:
    static inline glm::vec4 s_color{1.0f};
};

}  // namespace vesk
