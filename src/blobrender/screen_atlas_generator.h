#pragma once
// Gives every visible blob group a region of the shared off-screen targets: its screen rectangle
// scaled down and packed first-fit into a guillotine-split free list. Rebuilt every frame.
#include <span>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include "blobrender/blob_group_to_visualize.h"
#include "blobrender/rectangle.h"
#include "blobrender/screen_map.h"
#include "core/pooled_list.h"

namespace vesk {

class Camera;

/// A region that cannot be placed at any scale ("SourceDim (w, h)").
class AtlasPlacementError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScreenAtlasGenerator {
public:
    /// Pixels left free between a region and the rest of its free rectangle.
    static constexpr float kGap = 2.0f;

    /// One map per group in order (null for a group that cannot be seen), destinations set. The
    /// caller gives the maps and the list back to ObjectPoolGroup (see ReleaseMaps). On an
    /// AtlasPlacementError nothing of the frame's atlas is left lent.
    static PooledList<ScreenMap*>* GenerateAtlas(const Camera& camera,
                                                 std::span<const BlobGroupToVisualize> groups,
                                                 glm::ivec2 dim);
    static PooledList<ScreenMap*>* CalculateScreenMaps(const Camera& camera,
                                                       std::span<const BlobGroupToVisualize> groups,
                                                       glm::ivec2 dim);
    /// Sets every map's destination; throws AtlasPlacementError when a region cannot be placed.
    static void UpdateMap(PooledList<ScreenMap*>& mapList, glm::ivec2 dim);
    /// Places one map at `scale` in the first free rectangle that holds it; false when none does.
    static bool AssignRegion(ScreenMap& map, PooledList<Rectangle>& availableRects, float scale);
    /// Gives every map and the list back.
    /// Makes the pooled maps and lists of GenerateAtlas ready for frames of up to `groups` groups.
    static void Prepare(int groups);
    static void ReleaseMaps(PooledList<ScreenMap*>* maps);
};

}  // namespace vesk
