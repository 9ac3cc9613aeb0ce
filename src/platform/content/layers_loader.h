#pragma once
// The layer file: {"layers": {"0": "Default", "5": "UI", "8": "Drop", ...},
//                  "collisions": [["Enemy", "Drop", false], ...], "crowds": ["Enemy"]}
// Indices 0..31; names unique. Every pair of layers collides unless a collision entry says
// otherwise (entries apply in order, both ways). "crowds" (optional) names the crowd layers.
#include "platform/content/json_node.h"
#include "platform/scene/layers.h"

namespace vesk {

/// A table holding exactly the file's names and matrix.
Layers ReadLayers(const JsonDocument& doc);

}  // namespace vesk
