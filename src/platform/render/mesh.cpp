/*
 * Keeps a mesh's CPU streams consistent and signals edits through the data's Version. Code that
 * changes the data in place must finish with Apply(), since the cached bounds and the GPU upload
 * both follow that number. The destructor hands the GPU copy back through the slot.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/base/errors.h"

namespace vesk {

Mesh::Mesh(MeshData data, std::string name) : Name(std::move(name)), _data(std::move(data)) {
    Apply();
}

// The slot is left at its empty default; copying it would make two meshes release the same GPU
// copy.
Mesh::Mesh(const Mesh& o) : Name(o.Name), Topology(o.Topology), _data(o._data), _skin(o._skin) {}

Mesh::~Mesh() {
    GpuResources::Release(GpuKind::Mesh, _gpu);
}

void Mesh::Clear() {
    _data.Clear();
    _skin.clear();
    ++_data.Version;
}

void Mesh::Apply() {
    const std::size_t n = _data.vertices.size();
    auto check = [n](std::size_t s, const char* name) {
        if (s != 0 && s != n)
            throw ArgumentOutOfRangeError(name, "stream length does not match the vertex count");
    };
    check(_data.normals.size(), "normals");
    check(_data.uv.size(), "uv");
    check(_data.colors.size(), "colors");
    check(_skin.size(), "skin");
    const std::size_t per = Topology == MeshTopology::Lines ? 2 : 3;
    // Lines take indices in pairs and triangles in threes, so 8 indices pass as lines but fail as
    // triangles.
    if (_data.indices.size() % per != 0)
        throw ArgumentOutOfRangeError("indices", "not a whole number of primitives");
    for (std::uint32_t i : _data.indices)
        if (i >= n)
            throw ArgumentOutOfRangeError("indices", "index " + std::to_string(i) + " past the vertices");
    // Bumped only after the checks pass, so a throw leaves Version as it was.
    ++_data.Version;
}

void Mesh::RecalculateNormals() {
    auto& v = _data.vertices;
    auto& nrm = _data.normals;
    nrm.assign(v.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < _data.indices.size(); t += 3) {
        const std::uint32_t a = _data.indices[t], b = _data.indices[t + 1], c = _data.indices[t + 2];
        if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger faces weigh more in the sum.
        const glm::vec3 f = glm::cross(v[b] - v[a], v[c] - v[a]);
        nrm[a] += f;
        nrm[b] += f;
        nrm[c] += f;
    }
    for (auto& x : nrm) {
        const float l = glm::length(x);
        // Vertices that no usable triangle touches have a zero sum; they get an up normal instead
        // of a division by zero.
        x = l > 1e-12f ? x / l : glm::vec3(0, 1, 0);
    }
    ++_data.Version;
}

const Bounds& Mesh::GetBounds() const {
    if (_boundsVersion != _data.Version) {
        _boundsVersion = _data.Version;
        if (_data.vertices.empty()) {
            _bounds = Bounds{};
        } else {
            // Starting from a real vertex keeps the origin out of the box when the mesh lies away
            // from it.
            _bounds.Min = _bounds.Max = _data.vertices[0];
            for (const glm::vec3& p : _data.vertices) {
                _bounds.Min = glm::min(_bounds.Min, p);
                _bounds.Max = glm::max(_bounds.Max, p);
            }
        }
    }
    return _bounds;
}

}  // namespace vesk
