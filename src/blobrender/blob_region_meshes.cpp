/*
 * Turns a group of spheres into a few meshes that cover only the screen cells where its surface
 * may appear. Build drives the work: it lays a grid over the group's screen rectangle, enters each
 * sphere through AddFootprint, spans the same rectangle with world-space corners, has the
 * partitioner cut the grid into areas and calls CreateRenderDataForRegion for each. A grid cell
 * keeps two separate facts, the spheres listed in it and whether it is covered, and only covered
 * cells are drawn. Working objects come from shared pools, which Prepare can fill beforehand.
 */
#include "blobrender/blob_region_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "blobrender/blob_screen_partitioner.h"
#include "blobrender/blob_utils.h"
#include "blobrender/sphere_footprint.h"
#include "core/math_utils.h"
#include "platform/render/camera.h"

namespace vesk {
namespace {

constexpr const char* kRegionMeshName = "render data mesh";
/// Counting each sphere's overlaps takes n² steps: larger groups are drawn wherever a sphere is.
constexpr int kMaxNarrowedSpheres = 256;

}  // namespace

glm::ivec2 BlobRegionMeshes::CalculateDiv(const glm::vec2& min, const glm::vec2& max, glm::ivec2 displaySize,
                                          int cellsPerDim) {
    const float per = static_cast<float>(std::max(cellsPerDim, 1));
    // The larger quotient serves both axes, so cells start out square. A 1920 x 1080 display with
    // 10 cells gives 192 pixels, and a 500 x 300 rectangle then needs 3 x 2 cells. Rounding up
    // means that the final cells, the rectangle divided by this result, are never larger than
    // that.
    const float cell =
        std::max(static_cast<float>(displaySize.x) / per, static_cast<float>(displaySize.y) / per);
    return {static_cast<int>(std::ceil((max.x - min.x) / cell)),
            static_cast<int>(std::ceil((max.y - min.y) / cell))};
}

RenderData* BlobRegionMeshes::CreateRenderDataForRegion(
    const IntScreenGrid& screenGrid, glm::ivec2 regionStart, glm::ivec2 regionEnd, int maxSphereCount,
    std::span<const glm::vec3> innerCorners, PooledList<bool>& tmpIndexFlags,
    PooledList<std::uint32_t>& tmpTriangleList, glm::ivec2 div, std::span<const glm::vec4> sphereVecs,
    std::span<const glm::vec4> sphereColors) {
    // Both lists are shared by all regions of a group, so what the previous region left must go
    // first.
    tmpIndexFlags.InitAndClear(maxSphereCount, false);
    tmpTriangleList.Clear();
    // Corners per grid line, one more than the cells.
    const int row = div.x + 1;
    for (int x = regionStart.x; x <= regionEnd.x; ++x)
        for (int y = regionStart.y; y <= regionEnd.y; ++y) {
            const IntScreenGrid::GridCell* cell = screenGrid.GetCellAtAddress(x, y);
            // A cell that is listed but not covered adds neither triangles nor its spheres.
            if (!cell || !cell->Covered) continue;
            for (int e : *cell->Elements)
                if (e >= 0 && e < maxSphereCount) tmpIndexFlags[e] = true;
            // Corner numbers follow the order in which Build fills the corner list, x fastest.
            // With div.x = 3 a line has 4 corners, so cell (1, 2) uses 9 and 10 on its lower line
            // and 13 and 14 on the next.
            const auto v00 = static_cast<std::uint32_t>(x + y * row), v10 = v00 + 1,
                       v01 = static_cast<std::uint32_t>(x + (y + 1) * row), v11 = v01 + 1;
            // Both triangles share the diagonal v00 to v11 and have the same winding.
            const std::uint32_t tris[6] = {v00, v11, v10, v00, v01, v11};
            for (std::uint32_t t : tris) tmpTriangleList.Add(t);
        }
    int flagged = 0;
    for (bool f : tmpIndexFlags) flagged += f;
    // Returns before a RenderData is taken from the pool, so there is nothing to give back.
    if (flagged == 0) return nullptr;

    auto* data = ObjectPoolGroup::Allocate<RenderData>();
    std::string& name = data->Mesh->GetMesh()->Name;
    if (name != kRegionMeshName) name = kRegionMeshName;
    data->SphereCount = flagged;
    // Flags merge a sphere that lies in several cells into one entry. Vectors and colours are
    // added in the same pass, so the same position in both lists means the same sphere.
    for (int i = 0; i < maxSphereCount; ++i)
        if (tmpIndexFlags[i]) {
            data->SphereData->Add(sphereVecs[static_cast<std::size_t>(i)]);
            data->ColorData->Add(sphereColors[static_cast<std::size_t>(i)]);
        }
    MeshData& md = data->Mesh->GetMesh()->Data();
    // Every region gets the group's complete corner lattice. That lets the indices be used as they
    // are, without renumbering; corners of other regions are simply not referenced.
    md.vertices.assign(innerCorners.begin(), innerCorners.end());
    md.indices.assign(tmpTriangleList.Data(), tmpTriangleList.Data() + tmpTriangleList.Count());
    data->Mesh->GetMesh()->Apply();
    return data;
}

// Takes objects from the pools, gives their lists room and hands them back. Objects needed at the
// same time must be held at the same time here, otherwise the pool could hand out one object again
// and again. With the default budget this makes 24 * 8 = 192 region draws with 121 vertices and
// 600 indices each.
void BlobRegionMeshes::Prepare(const RegionPoolBudget& budget) {
    const int side = std::max(budget.CellsPerSide, 1), cells = side * side;
    const int vertices = (side + 1) * (side + 1), spheres = std::max(budget.SpheresPerGroup, 1);
    const int areas = std::max(budget.AreasPerGroup, 1), draws = std::max(budget.Groups, 1) * areas;
    // The region draws of a whole frame are held at once.
    auto* held = ObjectPoolGroup::Allocate<PooledList<RenderData*>>();
    held->Init(draws);
    for (int i = 0; i < draws; ++i) {
        RenderData* d = ObjectPoolGroup::Allocate<RenderData>();
        d->SphereData->Init(spheres);
        d->ColorData->Init(spheres);
        d->Mesh->GetMesh()->Name = kRegionMeshName;
        MeshData& md = d->Mesh->GetMesh()->Data();
        md.vertices.reserve(static_cast<std::size_t>(vertices));
        md.indices.reserve(static_cast<std::size_t>(6 * cells));
        held->Add(d);
    }
    for (RenderData* d : *held) d->Release();
    // One group's working set at a time. The int lists (cell elements and the partitioner's cut
    // counters) come from one pool in any order, so they all get the same room.
    auto* grid = ObjectPoolGroup::Allocate<IntScreenGrid>();
    grid->Init({0, 0}, {static_cast<float>(side), static_cast<float>(side), 0}, {side, side});
    // Puts an element into every cell, so that the next loop finds a cell with a list at each
    // address.
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) grid->AddElementAt(x, y, 0);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) grid->GetCellAtAddress(x, y)->Elements->Init(std::max(side, 64));
    // Taken while the grid still holds its cell lists, as in Build, so these four are additional
    // lists.
    PooledList<int>* cutLists[4];
    for (auto*& l : cutLists) {
        l = ObjectPoolGroup::Allocate<PooledList<int>>();
        l->Init(std::max(side, 64));
    }
    for (auto* l : cutLists) ObjectPoolGroup::Release(l);
    ObjectPoolGroup::Release(grid);
    auto* rects = ObjectPoolGroup::Allocate<SphereRectList>();
    rects->Init(spheres);
    // The holder takes over the reference to the rectangle list, and its RemoveRef below is what
    // lets go of it.
    auto* holder = ObjectPoolGroup::Allocate<SharedSphereRects>();
    holder->Init(rects);
    // Every queued cut holds one shared list of the rectangles it intersects.
    std::vector<SharedSphereRects*> shared;
    for (int i = 0; i < 2 * areas + 2; ++i) {
        auto* s = ObjectPoolGroup::Allocate<SharedSphereRects>();
        s->Init();
        s->Data()->Init(spheres);
        shared.push_back(s);
    }
    for (SharedSphereRects* s : shared) s->RemoveRef();
    holder->RemoveRef();
    auto* corners = ObjectPoolGroup::Allocate<PooledList<glm::vec3>>();
    corners->Init(vertices);
    ObjectPoolGroup::Release(corners);
    auto* list = ObjectPoolGroup::Allocate<PooledList<BlobScreenPartitioner::Area>>();
    list->Init(areas);
    ObjectPoolGroup::Release(list);
    auto* flags = ObjectPoolGroup::Allocate<PooledList<bool>>();
    flags->Init(spheres);
    ObjectPoolGroup::Release(flags);
    auto* triangles = ObjectPoolGroup::Allocate<PooledList<std::uint32_t>>();
    triangles->Init(6 * cells);
    ObjectPoolGroup::Release(triangles);
    BlobScreenPartitioner::Prepare(areas, side);
    // The draws themselves went back above; this returns only the list that pointed to them.
    ObjectPoolGroup::Release(held);
}

// One sphere at threshold 0.5 gives v = 0.5, reached at x = 0.5, so the result is about 0.501.
// With two overlapping spheres v drops to 0.25 and the reach grows to about 0.64. Capping v at 1
// keeps the search valid, since the falloff never exceeds 1.
float BlobRegionMeshes::SurfaceReach(float threshold, int overlapping) {
    if (threshold <= 0 || overlapping < 1) return 1;
    const float v = std::min(threshold / static_cast<float>(overlapping), 1.0f);
    // The shaders' falloff, 1 - smootherstep(x), falls from 1 to 0 over 0..1: the largest x
    // where it is still v, found by bisection and rounded outwards.
    float lo = 0, hi = 1;
    // The falloff is at least v at lo and below v at hi throughout. Returning the hi side
    // therefore errs towards a larger reach, which may draw too much but does not cut the surface.
    for (int i = 0; i < 24; ++i) {
        const float x = 0.5f * (lo + hi);
        const float f = 1.0f - x * x * x * (x * (x * 6.0f - 15.0f) + 10.0f);
        (f >= v ? lo : hi) = x;
    }
    return std::min(1.0f, hi + 1e-3f);
}

void BlobRegionMeshes::AddFootprint(IntScreenGrid& grid, const SphereFootprint& footprint, int element,
                                    bool covers) {
    const glm::ivec2 dim = grid.Dim();
    const glm::vec2 origin = grid.MinCorner(), cell = grid.CellSize();
    const glm::vec2 end = origin + cell * glm::vec2(dim);
    // Must come before the clamping below, which would otherwise pull a sphere outside the grid
    // into its border cells.
    if (footprint.Max().x < origin.x || footprint.Min().x > end.x || footprint.Max().y < origin.y ||
        footprint.Min().y > end.y)
        return;
    const int row0 = std::clamp(grid.PosToAddress(footprint.Min()).y, 0, dim.y - 1);
    const int row1 = std::clamp(grid.PosToAddress(footprint.Max()).y, 0, dim.y - 1);
    for (int y = row0; y <= row1; ++y) {
        const float y0 = origin.y + cell.y * static_cast<float>(y);
        float xMin, xMax;
        // The outline is measured per row of cells, so rows near its top and bottom get a shorter
        // span than the middle and the corners of the bounding rectangle stay free.
        if (!footprint.SpanBetween(y0, y0 + cell.y, xMin, xMax) || xMax < origin.x || xMin > end.x) continue;
        // Only the x address is used; y0 just completes the position.
        const int c0 = std::clamp(grid.PosToAddress({xMin, y0}).x, 0, dim.x - 1);
        const int c1 = std::clamp(grid.PosToAddress({xMax, y0}).x, 0, dim.x - 1);
        for (int x = c0; x <= c1; ++x) {
            if (element >= 0)
                grid.AddElementAt(x, y, element, covers);
            else
                grid.CoverAt(x, y);
        }
    }
}

bool BlobRegionMeshes::Build(const Camera& camera, const IBlobContainer& group,
                             const RegionMeshSettings& settings, std::span<const glm::vec4> sphereVecs,
                             std::span<const glm::vec4> sphereColors, PooledList<RenderData*>& out) {
    glm::vec2 gMin, gMax;
    SphereRectList* rects = nullptr;
    BlobUtils::CalculateScreenSpaceRects3(camera, group, settings.Bounds, settings.SphereScale, gMin, gMax,
                                          rects);
    // The rectangle list is still owned here, as no holder has taken it yet, so this exit releases
    // it directly.
    if (rects->Count() == 0) {
        ObjectPoolGroup::Release(rects);
        return false;
    }
    // A rectangle without width or height would give 0 cells, and the corner loop divides by these
    // counts.
    const glm::ivec2 div =
        glm::max(CalculateDiv(gMin, gMax, settings.DisplaySize, settings.CellsPerDim), glm::ivec2(1));
    auto* grid = ObjectPoolGroup::Allocate<IntScreenGrid>();
    // The small margin keeps rectangles that end exactly on the group's bounds inside the grid.
    grid->Init(gMin - glm::vec2(0.001f), glm::vec3(gMax + glm::vec2(0.001f), 0.0f), div);
    // Each sphere is listed in the cells its outline touches (the field there needs it), and
    // covers those its part of the surface can reach: the corners of its rectangle and the rim
    // of its outline stay undrawn unless another sphere is there, so fewer pixels are marched.
    SphereFootprint footprint(camera);
    const PooledList<Sphere>& spheres = *group.Spheres();
    // At 256 spheres the pair loop below already takes 65,536 steps.
    const bool narrow = settings.Threshold > 0 && spheres.Count() <= kMaxNarrowedSpheres;
    for (const SphereRect& r : *rects) {
        if (r.Element < 0) continue;
        const Sphere& s = spheres[r.Element];
        const float radius = s.Radius * settings.SphereScale;
        // Without an outline the sphere is entered by its whole screen rectangle.
        if (!footprint.Outline(s.Center, radius)) {
            grid->AddElement(r.Min, r.Max, r.Element);
            continue;
        }
        if (!narrow) {
            AddFootprint(*grid, footprint, r.Element, true);
            continue;
        }
        // Lists the full outline first, because the second Outline call below replaces the shape
        // held in `footprint`.
        AddFootprint(*grid, footprint, r.Element, false);
        int overlapping = 0;
        for (const Sphere& o : spheres) {
            const float reach = radius + o.Radius * settings.SphereScale;
            const glm::vec3 d = o.Center - s.Center;
            // The sphere counts itself, its distance being 0. Two spheres of scaled radius 1 at
            // distance 1.5 overlap, as 2.25 < 4. Spheres sharing a point with this one must
            // overlap it, so the count is an upper limit for every point.
            overlapping += glm::dot(d, d) < reach * reach;
        }
        // The reduced outline only marks cells as covered; element -1 adds no list entry.
        if (footprint.Outline(s.Center, radius * SurfaceReach(settings.Threshold, overlapping)))
            AddFootprint(*grid, footprint, -1, true);
    }

    // Four rays are enough: the corners between them are interpolated, not cast.
    const glm::vec3 c00 = camera.ScreenPointToRay({gMin.x, gMin.y}).GetPoint(settings.Distance);
    const glm::vec3 c10 = camera.ScreenPointToRay({gMax.x, gMin.y}).GetPoint(settings.Distance);
    const glm::vec3 c11 = camera.ScreenPointToRay({gMax.x, gMax.y}).GetPoint(settings.Distance);
    const glm::vec3 c01 = camera.ScreenPointToRay({gMin.x, gMax.y}).GetPoint(settings.Distance);
    auto* corners = ObjectPoolGroup::Allocate<PooledList<glm::vec3>>();
    corners->Init((div.x + 1) * (div.y + 1));
    // The order, x within y, has to match the corner numbers in CreateRenderDataForRegion.
    for (int y = 0; y <= div.y; ++y)
        for (int x = 0; x <= div.x; ++x) {
            const glm::vec2 t(static_cast<float>(x) / static_cast<float>(div.x),
                              static_cast<float>(y) / static_cast<float>(div.y));
            corners->Add(MathUtils::BiLerp(c00, c10, c01, c11, t));
        }

    // Partition drops the holder's reference, so neither the holder nor the rectangles are
    // released at the end of this method.
    auto* holder = ObjectPoolGroup::Allocate<SharedSphereRects>();
    holder->Init(rects);
    auto* areas = ObjectPoolGroup::Allocate<PooledList<BlobScreenPartitioner::Area>>();
    BlobScreenPartitioner::Partition(*grid, IntRect{0, 0, div.x, div.y}, holder, areas, settings.MaxAreaCount,
                                     settings.MinScore);

    auto* flags = ObjectPoolGroup::Allocate<PooledList<bool>>();
    auto* triangles = ObjectPoolGroup::Allocate<PooledList<std::uint32_t>>();
    const int sphereCount = group.Spheres()->Count();
    const std::span<const glm::vec3> inner(corners->Data(), static_cast<std::size_t>(corners->Count()));
    for (const BlobScreenPartitioner::Area& a : *areas)
        if (RenderData* d = CreateRenderDataForRegion(*grid, a.MinCell, a.MaxCell, sphereCount, inner, *flags,
                                                      *triangles, div, sphereVecs, sphereColors))
            out.Add(d);
    ObjectPoolGroup::Release(flags);
    ObjectPoolGroup::Release(triangles);
    ObjectPoolGroup::Release(areas);
    // The span `inner` looks into this list, so it may go back only after the last region is
    // built.
    ObjectPoolGroup::Release(corners);
    ObjectPoolGroup::Release(grid);
    return true;
}

}  // namespace vesk
