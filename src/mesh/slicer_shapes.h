#pragma once
// The procedural meshes the slicer offers by name: the game's generators that enclose a volume,
// plus a torus (a solid with a hole, whose middle layers are two loops).
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/mesh_data.h"

namespace vesk {

class SlicerShapes {
public:
    /// cube, sphere, capsule, cylinder, cone, gem, coin, torus.
    static const std::vector<std::string>& Names();
    /// Fills `out` with the named shape at its default size; false with `error` for an unknown name.
    static bool Make(std::string_view name, MeshData& out, std::string* error = nullptr);
    /// A ring around the y axis: tube centres `major` from the axis, tube radius `minor`. Shares
    /// its vertices (no seams), wound outwards.
    static void Torus(MeshData& out, float major = 1.0f, float minor = 0.35f, int segments = 32,
                      int sides = 16);
};

}  // namespace vesk
