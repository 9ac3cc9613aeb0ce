#pragma once
// Small meshes for the mesh tests: exact shapes whose cuts are known.
#include <vector>

#include <glm/vec3.hpp>

#include "mesh/slicer_shapes.h"
#include "mesh/triangular_mesh.h"
#include "platform/geometry/mesh_data.h"

namespace vesk::test {

/// A shape by name, welded at the extractor's default threshold.
inline TriangularMesh WeldedShape(const char* name) {
    MeshData d;
    SlicerShapes::Make(name, d);
    TriangularMesh m(d.vertices, d.indices);
    m.MergeVertices(0.01f);
    return m;
}

/// An octahedron with corners at distance 1 on the axes, equator at y = 0, wound outwards, with
/// its vertices shared.
inline MeshData Octahedron() {
    MeshData d;
    d.vertices = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::uint32_t a = i, b = (i + 1) % 4;
        d.indices.insert(d.indices.end(), {a, 4, b});  // upper: a, top, b runs outwards
        d.indices.insert(d.indices.end(), {b, 5, a});
    }
    return d;
}

}  // namespace vesk::test
