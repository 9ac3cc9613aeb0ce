#pragma once
// Reads a triangle mesh from a Wavefront OBJ file (positions and faces; polygons are split into
// fans, negative indices count back from the last vertex) or an STL file (binary, or ASCII when it
// starts with "solid" and is not a binary file of the announced size). Everything else in an OBJ
// file (normals, texture coordinates, groups, materials, lines) is skipped.
#include <string>

#include "platform/geometry/mesh_data.h"

namespace vesk {

struct MeshFileResult {
    bool Ok = false;
    /// "PATH:LINE: what is wrong" (or "PATH: ..." for what has no line, as in binary STL).
    std::string Error;
    MeshData Mesh;  ///< positions and triangle indices only
    explicit operator bool() const { return Ok; }
};

/// Chooses the format by the extension (.obj, .stl; any case).
MeshFileResult ReadMeshFile(const std::string& path);
MeshFileResult ReadObj(const std::string& text, const std::string& nameForErrors);
MeshFileResult ReadStl(const std::string& bytes, const std::string& nameForErrors);

}  // namespace vesk
