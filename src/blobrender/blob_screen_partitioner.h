#pragma once
// Cuts a filled screen grid into axis-aligned areas, breadth first, so that each area can be drawn
// with only the spheres that touch it. Work is estimated as non-empty cells times elements; a cut
// is taken when its saving exceeds the least score.
#include <glm/vec2.hpp>

#include "blobrender/rectangle.h"
#include "blobrender/screen_grid.h"
#include "blobrender/sphere_rect.h"
#include "core/pooled_list.h"

namespace vesk {

class BlobScreenPartitioner {
public:
    struct CutData {
        int Area0NonEmpty = 0;
        int Area0UniqueElementCount = 0;
        int Area1NonEmpty = 0;
        int Area1UniqueElementCount = 0;
        int CuttingElementCount = 0;
        SharedSphereRects* IntersectingRects = nullptr;
        IntRect Rect0, Rect1;
        float CutScore = 0;
    };
    /// An output area: cells MinCell..MaxCell inclusive and the elements intersecting it.
    struct Area {
        glm::ivec2 MinCell{0, 0};
        glm::ivec2 MaxCell{0, 0};
        int ElementCount = 0;
        float Score = 0;
    };

    /// Appends to `areas` areas that cover `initialRect` without overlap. Consumes the caller's
    /// reference on `rects`.
    static void Partition(const IntScreenGrid& grid, IntRect initialRect, SharedSphereRects* rects,
                          PooledList<Area>* areas, int maxAreaCount, float minScore);
    /// The best cut of `rect` scoring above bestScore (then true, with bestCut and bestScore set).
    /// `intersectingRects` (empty) receives the elements that intersect `rect`.
    static bool PartitionRect(const IntScreenGrid& grid, IntRect rect, const SphereRectList& rects,
                              CutData& bestCut, PooledList<int>& tmpArray0, PooledList<int>& tmpArray1,
                              PooledList<int>& tmpArray2, PooledList<int>& tmpArray3, float& bestScore,
                              SharedSphereRects* intersectingRects);
    /// The saving of a cut: whole cost minus the cost of its two halves.
    static float Score(const CutData& cutData);
    /// Makes the pooled working lists of Partition ready for up to `maxAreaCount` areas over a grid
    /// of up to `side` cells a side, so that partitions within that budget allocate nothing.
    static void Prepare(int maxAreaCount, int side);
};

}  // namespace vesk
