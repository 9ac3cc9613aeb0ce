#pragma once
// The region meshes of render methods 2 and 3: a group's spheres go into a screen grid over their
// rectangles (each sphere in the cells its outline touches), the partitioner cuts it into areas,
// and each area becomes a world-space mesh over its non-empty cells (at a given distance in front
// of the camera) drawn with only the spheres that touch it.
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "blobrender/render_data.h"
#include "blobrender/screen_grid.h"
#include "blobs/i_blob_container.h"
#include "core/pooled_list.h"

namespace vesk {

class Camera;
class SphereFootprint;

struct RegionMeshSettings {
    glm::ivec2 Bounds{1, 1};       ///< clamp bounds of the sphere rectangles (the screen size)
    glm::ivec2 DisplaySize{1, 1};  ///< sets the cell size with CellsPerDim
    float Distance = 1;            ///< of the meshes in front of the camera
    float SphereScale = 1;
    int CellsPerDim = 10;
    int MaxAreaCount = 0;
    float MinScore = 0;
    /// The field value of the surface (the material's "_Threshold"); above 0 it narrows the
    /// cells that are drawn to where the surface can be (0: wherever a sphere is).
    float Threshold = 0;
};

/// What the region meshes' pools are made ready for: groups drawn in one frame, areas per group,
/// grid cells a side and spheres per group.
struct RegionPoolBudget {
    int Groups = 24;
    int AreasPerGroup = 8;
    int CellsPerSide = 10;
    int SpheresPerGroup = 120;
};

class BlobRegionMeshes {
public:
    /// Fills the pools Build takes its working objects from (region draws with their meshes and
    /// sphere lists, the grid and its cells, rectangle lists, the partitioner's lists) up to the
    /// budget, so that frames within it allocate nothing, from the first one on.
    static void Prepare(const RegionPoolBudget& budget);
    /// Grid dimensions for a screen rectangle: cells of max(display w, h) / cellsPerDim pixels.
    static glm::ivec2 CalculateDiv(const glm::vec2& min, const glm::vec2& max, glm::ivec2 displaySize,
                                   int cellsPerDim);
    /// One region's draw, or null when no sphere touches its cells. `sphereVecs` / `sphereColors`
    /// hold the group's per-sphere vectors (by sphere index).
    static RenderData* CreateRenderDataForRegion(const IntScreenGrid& screenGrid, glm::ivec2 regionStart,
                                                 glm::ivec2 regionEnd, int maxSphereCount,
                                                 std::span<const glm::vec3> innerCorners,
                                                 PooledList<bool>& tmpIndexFlags,
                                                 PooledList<std::uint32_t>& tmpTriangleList, glm::ivec2 div,
                                                 std::span<const glm::vec4> sphereVecs,
                                                 std::span<const glm::vec4> sphereColors);
    /// Registers `element` in every cell of `grid` the outline touches (clamped to the grid); with
    /// `covers`, the cells are also marked covered (drawn). Without `element` (negative), it only
    /// marks them.
    static void AddFootprint(IntScreenGrid& grid, const SphereFootprint& footprint, int element, bool covers);
    /// How far from its centre, as a share of its radius, a sphere can carry the surface at
    /// `threshold` when at most `overlapping` spheres (itself included) share any of its points:
    /// wherever the summed field reaches the threshold, the strongest sphere gives at least
    /// threshold / overlapping. 1 for a threshold of 0 or below.
    static float SurfaceReach(float threshold, int overlapping);
    /// Appends the group's region draws to `out`, in area order; false when the group has no
    /// sphere rectangle. Every working list and the grid go back to the pool before it returns.
    static bool Build(const Camera& camera, const IBlobContainer& group, const RegionMeshSettings& settings,
                      std::span<const glm::vec4> sphereVecs, std::span<const glm::vec4> sphereColors,
                      PooledList<RenderData*>& out);
};

}  // namespace vesk
