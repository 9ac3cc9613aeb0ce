#pragma once
// A mesh the renderer draws: CPU data (MeshData) plus optional skinning weights, uploaded by the
// backend whenever the data's Version changes. Rebuilding in place (Clear, refill, Apply) keeps
// both the CPU storage and, while the size does not grow, the GPU buffers.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/geometry/mesh_data.h"
#include "platform/render/gpu_slot.h"

namespace vesk {

enum class MeshTopology : int { Triangles = 0, Lines = 1 };

struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};
    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Extents() const { return (Max - Min) * 0.5f; }
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Name(std::move(name)) {}
    explicit Mesh(MeshData data, std::string name = {});
    Mesh(const Mesh& other);  ///< copies the data; the copy gets its own GPU copy
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string Name;
    MeshTopology Topology = MeshTopology::Triangles;

    MeshData& Data() { return _data; }
    const MeshData& Data() const { return _data; }
    /// Per-vertex skinning: (bone 0, bone 1, weight 0, weight 1); empty or one per vertex.
    std::vector<glm::vec4>& Skin() { return _skin; }
    const std::vector<glm::vec4>& Skin() const { return _skin; }

    /// Empties every stream (storage kept) and marks the mesh changed.
    void Clear();
    /// Marks the data changed after an edit: checks the streams (ArgumentOutOfRangeError when a
    /// stream's length does not match the vertices or an index is out of range) and bumps Version.
    void Apply();
    /// Smooth normals from the triangles.
    void RecalculateNormals();
    /// The bounds of the vertices (recomputed when the data's Version changed).
    const Bounds& GetBounds() const;
    std::uint32_t Version() const { return _data.Version; }

    GpuSlot& Gpu() const { return _gpu; }

private:
    MeshData _data;
    std::vector<glm::vec4> _skin;
    mutable Bounds _bounds;
    mutable std::uint32_t _boundsVersion = ~0u;
    mutable GpuSlot _gpu;
};

}  // namespace vesk
