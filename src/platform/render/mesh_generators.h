#pragma once
// Procedural meshes by generator name and parameters, for content files and code. Every mesh is
// centred on its origin with y up; normals point outwards; faces wind so that their outer side is
// the front. Rebuilding into an existing mesh reuses its storage.
//
//   name       parameters (defaults)
//   cube       size (1)
//   sphere     diameter (1), segments (24), rings (16)
//   capsule    radius (0.5), height (2, caps included), segments (16), rings (8)
//   cylinder   radius (0.5), height (2), segments (24)
//   cone       radius (0.5), height (1), segments (24)
//   gem        radius (0.5), height (1)               octahedron, flat faces
//   coin       radius (0.5), thickness (0.1), segments (24)    disc in the xz plane
//   plane      width (10), depth (10), divisions (1)   in the xz plane, facing up
//   ring       inner (0.9), outer (1), segments (48)   flat annulus in the xz plane, facing up
//   circle     radius (1), segments (32)               flat disc in the xz plane, facing up
//   creature   kind ("Walker"), scale (1)              body parts bound to the kind's bones
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/mesh.h"

namespace vesk {

struct MeshParams {
    std::vector<std::pair<std::string, float>> Values;
    std::string Kind;

    MeshParams& Set(std::string name, float v) {
        for (auto& [n, x] : Values)
            if (n == name) {
                x = v;
                return *this;
            }
        Values.emplace_back(std::move(name), v);
        return *this;
    }
    float Get(std::string_view name, float fallback) const {
        for (auto& [n, x] : Values)
            if (n == name) return x;
        return fallback;
    }
};

class MeshGenerators {
public:
    /// Rebuilds `out` with the named generator; false with `error` for an unknown name or a bad
    /// parameter (non-positive sizes, too few segments, unknown creature kind).
    static bool Generate(std::string_view generator, const MeshParams& params, Mesh& out,
                         std::string* error = nullptr);
    static std::unique_ptr<Mesh> Create(std::string_view generator, const MeshParams& params = {},
                                        std::string* error = nullptr);
    static std::vector<std::string> Names();

    // The generators themselves (they append to `out`, which lets parts be combined).
    static void Cube(MeshData& out, float size = 1.0f);
    static void Box(MeshData& out, const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
    static void Sphere(MeshData& out, float diameter = 1.0f, int segments = 24, int rings = 16);
    static void Ellipsoid(MeshData& out, const glm::vec3& center, const glm::vec3& radii, int segments,
                          int rings, const glm::vec4& color);
    static void Capsule(MeshData& out, float radius = 0.5f, float height = 2.0f, int segments = 16,
                        int rings = 8);
    static void Cylinder(MeshData& out, float radius = 0.5f, float height = 2.0f, int segments = 24);
    static void Cone(MeshData& out, float radius = 0.5f, float height = 1.0f, int segments = 24);
    static void Gem(MeshData& out, float radius = 0.5f, float height = 1.0f);
    static void Coin(MeshData& out, float radius = 0.5f, float thickness = 0.1f, int segments = 24);
    static void Plane(MeshData& out, float width = 10.0f, float depth = 10.0f, int divisions = 1);
    static void Ring(MeshData& out, float inner = 0.9f, float outer = 1.0f, int segments = 48);
    static void Circle(MeshData& out, float radius = 1.0f, int segments = 32);
};

}  // namespace vesk
