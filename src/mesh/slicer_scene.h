#pragma once
// The slicer scene: one mesh (a named procedural shape or a mesh read from a file) with a
// MeshSliceExtractor and a Printer3d, a print head, a light and a camera framing the mesh. Debug
// drawing is turned on, since the cut and its loops are shown as debug lines. Keys: R (held) cut,
// M weld, T (held) debug view, P print the last cut.
#include <memory>
#include <string>

#include "platform/geometry/mesh_data.h"

namespace vesk {

class Scene;

struct SlicerSceneOptions {
    /// A SlicerShapes name, used when FileMesh is empty.
    std::string MeshName = "torus";
    std::shared_ptr<const MeshData> FileMesh;
    std::string FileLabel;  ///< the file's name, for the log
};

class SlicerScene {
public:
    /// The mesh is scaled to fit a 2-unit box standing on y = 0, so the default layer height
    /// gives about 20 layers whatever the file's units. Unknown MeshName: ArgumentOutOfRangeError.
    static void Build(Scene& scene, const SlicerSceneOptions& options);
};

}  // namespace vesk
