/*
 * Builds a flat disc as a fan of triangles around a centre vertex, either into a given mesh or
 * into a new one.
 */
#include "core/mesh_utils.h"

#include <cmath>
#include <cstdint>

#include "platform/base/errors.h"

namespace vesk {

void MeshUtils::CreateUnitCircle(int segmentCount, MeshData& mesh) {
    // Checked before Clear, so a bad count leaves the mesh as it was.
    if (segmentCount < 1)
        throw ArgumentOutOfRangeError("segmentCount", "a circle needs at least one segment");
    mesh.Clear();
    mesh.vertices.reserve(static_cast<std::size_t>(segmentCount) + 2);
    mesh.uv.reserve(static_cast<std::size_t>(segmentCount) + 2);
    mesh.indices.reserve(static_cast<std::size_t>(segmentCount) * 3);
    mesh.vertices.push_back({0.0f, 0.0f, 0.0f});
    mesh.uv.push_back({0.5f, 0.5f});
    const float step = 2.0f * 3.14159265358979f / static_cast<float>(segmentCount);
    for (int k = 0; k <= segmentCount; ++k) {
        const float a = step * static_cast<float>(k);
        const float c = std::cos(a);
        const float s = std::sin(a);
        mesh.vertices.push_back({c, 0.0f, s});
        mesh.uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    // Rim point k is vertex k + 1. With 4 segments the last triangle is 0, 5, 4, where 5 lies at
    // vertex 1's position; this order makes the right-hand normal point to +y.
    for (int k = 0; k < segmentCount; ++k) {
        mesh.indices.push_back(0);
        mesh.indices.push_back(static_cast<std::uint32_t>(k + 2));
        mesh.indices.push_back(static_cast<std::uint32_t>(k + 1));
    }
    ++mesh.Version;
}

MeshData MeshUtils::CreateUnitCircle(int segmentCount) {
    MeshData mesh;
    CreateUnitCircle(segmentCount, mesh);
    return mesh;
}

}  // namespace vesk
