#pragma once
// A mesh on the CPU: the data that mesh helpers and generators fill and the renderer uploads.
// Rebuilding keeps the vectors' storage, so a mesh rebuilt every frame does not allocate.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;   ///< empty or one per vertex
    std::vector<glm::vec2> uv;        ///< empty or one per vertex
    std::vector<glm::vec4> colors;    ///< empty or one per vertex
    std::vector<std::uint32_t> indices;  ///< triangles, three per face

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Empties every stream but keeps the storage.
    void Clear() {
        vertices.clear();
        normals.clear();
        uv.clear();
        colors.clear();
        indices.clear();
    }
    /// Bumped by whoever changes the data, so a GPU copy knows when to re-upload.
    std::uint32_t Version = 0;
};

}  // namespace vesk
