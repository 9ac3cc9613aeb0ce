/*
 * Packs the screen rectangles of blob groups into one atlas with the pixel size they were measured
 * in. GenerateAtlas first measures the groups, then UpdateMap derives one starting scale from
 * their total area and places the maps one by one through AssignRegion, which carves each region
 * out of a list of free rectangles. Maps and lists are borrowed from ObjectPoolGroup, so a failed
 * placement gives them back before the exception goes on.
 */
#include "blobrender/screen_atlas_generator.h"

#include <cmath>
#include <cstdio>

#include "blobrender/blob_utils.h"
#include "core/object_pool_group.h"

namespace vesk {
namespace {

int TallestFirst(ScreenMap* const& a, ScreenMap* const& b) {
    return a->Source.Dim.y > b->Source.Dim.y ? -1 : 1;
}
int WidestFirst(const Rectangle& a, const Rectangle& b) {
    return a.Dim.x > b.Dim.x ? -1 : 1;
}

}  // namespace

PooledList<ScreenMap*>* ScreenAtlasGenerator::GenerateAtlas(const Camera& camera,
                                                            std::span<const BlobGroupToVisualize> groups,
                                                            glm::ivec2 dim) {
    PooledList<ScreenMap*>* maps = CalculateScreenMaps(camera, groups, dim);
    try {
        UpdateMap(*maps, dim);
    } catch (...) {
        ReleaseMaps(maps);
        throw;
    }
    return maps;
}

PooledList<ScreenMap*>* ScreenAtlasGenerator::CalculateScreenMaps(
    const Camera& camera, std::span<const BlobGroupToVisualize> groups, glm::ivec2 dim) {
    auto* maps = ObjectPoolGroup::Allocate<PooledList<ScreenMap*>>();
    for (const BlobGroupToVisualize& g : groups) {
        glm::vec2 min, max;
        BlobUtils::CalculateScreenSpaceBoundingRect2(camera, *g.Container, dim, min, max);
        const glm::vec2 size = max - min;
        if (size.x > 0 && size.y > 0) {
            auto* map = ObjectPoolGroup::Allocate<ScreenMap>();
            map->Source = Rectangle(min, size);
            map->Destination = Rectangle();
            maps->Add(map);
        } else {
            // The null keeps the list aligned with the groups, so map i belongs to group i.
            maps->Add(nullptr);
        }
    }
    return maps;
}

void ScreenAtlasGenerator::UpdateMap(PooledList<ScreenMap*>& mapList, glm::ivec2 dim) {
    auto* maps = ObjectPoolGroup::Allocate<PooledList<ScreenMap*>>();
    auto* free = ObjectPoolGroup::Allocate<PooledList<Rectangle>>();
    try {
        for (ScreenMap* m : mapList)
            if (m) maps->Add(m);
        free->Add(Rectangle({0, 0}, glm::vec2(dim)));
        const float total = static_cast<float>(dim.x) * static_cast<float>(dim.y);
        float area = 0;
        for (const ScreenMap* m : *maps) area += m->Source.Dim.x * m->Source.Dim.y;
        // At most 75 % of the atlas, and never more than half the source on each axis.
        float scale = 0.5f;
        // 0.25 is 0.5 squared, the share of area left at half size. With a 1000 × 1000 atlas and
        // 4,000,000 source pixels, 1,000,000 exceeds 750,000, so the scale becomes sqrt(0.1875),
        // about 0.433.
        if (area * 0.25f > 0.75f * total) scale = std::sqrt(0.75f * total / area);
        // The piece left beside a region is only as high as that region, so placing tall ones
        // first lets later, shorter ones use it.
        maps->Sort(TallestFirst);
        for (ScreenMap* m : *maps) {
            if (!(m->Source.Dim.x > 0 && m->Source.Dim.y > 0)) continue;
            // Starts again from the shared scale, so a region that had to shrink does not shrink
            // the next. Halving ends with a fit, or with the throw in AssignRegion once a side
            // reaches zero.
            float s = scale;
            while (!AssignRegion(*m, *free, s)) s *= 0.5f;
        }
    } catch (...) {
        ObjectPoolGroup::Release(maps);
        ObjectPoolGroup::Release(free);
        throw;
    }
    ObjectPoolGroup::Release(maps);
    ObjectPoolGroup::Release(free);
}

bool ScreenAtlasGenerator::AssignRegion(ScreenMap& map, PooledList<Rectangle>& availableRects, float scale) {
    const glm::vec2 size = map.Source.Dim * scale;
    if (!(size.x > 0) || !(size.y > 0)) {
        char text[96];
        std::snprintf(text, sizeof text, "SourceDim (%g, %g)", static_cast<double>(size.x),
                      static_cast<double>(size.y));
        throw AtlasPlacementError(text);
    }
    int found = -1;
    for (int i = 0; i < availableRects.Count(); ++i) {
        const Rectangle& r = availableRects[i];
        if (size.x <= r.Dim.x && size.y <= r.Dim.y) {
            found = i;
            break;
        }
    }
    if (found < 0) return false;
    // Copied, because the slot is overwritten below while its old corner and size are still
    // needed.
    const Rectangle r = availableRects[found];
    map.Destination = Rectangle(r.Start, size);
    // Pieces may come out with no width or height; they stay and never fit anything.
    availableRects[found] =
        Rectangle({r.Start.x + size.x + kGap, r.Start.y}, {r.Dim.x - size.x - kGap, size.y});
    // A 40 × 30 region placed in a free 100 × 100 at (0, 0) leaves 58 × 30 at (42, 0) and 100 × 68
    // at (0, 32).
    availableRects.Add(Rectangle({r.Start.x, r.Start.y + size.y + kGap}, {r.Dim.x, r.Dim.y - size.y - kGap}));
    availableRects.Sort(WidestFirst);
    return true;
}

void ScreenAtlasGenerator::Prepare(int groups) {
    groups = std::max(groups, 1);
    auto* maps = ObjectPoolGroup::Allocate<PooledList<ScreenMap*>>();
    auto* placed = ObjectPoolGroup::Allocate<PooledList<ScreenMap*>>();
    auto* free = ObjectPoolGroup::Allocate<PooledList<Rectangle>>();
    maps->Init(groups);
    placed->Init(groups);
    free->Init(2 * groups + 1);  // each placement splits one free rectangle in two
    // Takes all the maps before returning any, so the pool ends up holding this many separate
    // objects.
    for (int i = 0; i < groups; ++i) maps->Add(ObjectPoolGroup::Allocate<ScreenMap>());
    ObjectPoolGroup::Release(free);
    ObjectPoolGroup::Release(placed);
    ReleaseMaps(maps);
}

void ScreenAtlasGenerator::ReleaseMaps(PooledList<ScreenMap*>* maps) {
    if (!maps) return;
    for (ScreenMap* m : *maps)
        if (m) ObjectPoolGroup::Release(m);
    ObjectPoolGroup::Release(maps);
}

}  // namespace vesk
