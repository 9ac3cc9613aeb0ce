#pragma once
// Procedural meshes used by warnings and markers.
#include "platform/geometry/mesh_data.h"

namespace vesk {

class MeshUtils {
public:
    /// A flat unit disc in the xz plane: a centre vertex and segmentCount + 1 rim vertices (the
    /// last repeats the first so the texture seam closes), segmentCount triangles. Fills `mesh`
    /// (reusing its storage); segmentCount must be at least 1.
    static void CreateUnitCircle(int segmentCount, MeshData& mesh);
    static MeshData CreateUnitCircle(int segmentCount);
};

}  // namespace vesk
