/*
 * Cuts a grid rectangle into areas so that fewer spheres have to be evaluated per drawn cell.
 * Partition keeps a queue of rectangles, each with a counted reference to the list of spheres that
 * may touch it. It takes them from the front, and PartitionRect tries every straight cut along
 * both axes, rated by Score. A worthwhile cut queues both halves, otherwise the rectangle becomes
 * a finished area. Whatever is still queued when the area limit is reached is finished as it
 * stands.
 */
#include "blobrender/blob_screen_partitioner.h"

#include <algorithm>

namespace vesk {
namespace {

// Each queued entry owns one reference to Rects, which Partition drops once the entry is cut or
// turned into an area.
struct QueueEntry {
    IntRect Rect;
    SharedSphereRects* Rects = nullptr;
    int ElementCount = 0;
    float Score = 0;
};

void AddArea(PooledList<BlobScreenPartitioner::Area>* areas, const QueueEntry& e) {
    BlobScreenPartitioner::Area a;
    a.MinCell = {e.Rect.X, e.Rect.Y};
    // The last cell is inclusive: X = 2 with Width = 3 ends at cell 4.
    a.MaxCell = {e.Rect.X + e.Rect.Width - 1, e.Rect.Y + e.Rect.Height - 1};
    a.ElementCount = e.ElementCount;
    a.Score = e.Score;
    areas->Add(a);
}

// A cell that spheres touch but none covers counts as empty, matching the region meshes, which do
// not draw it.
bool CellEmpty(const IntScreenGrid& grid, int x, int y) {
    const IntScreenGrid::GridCell* c = grid.GetCellAtAddress(x, y);
    return !c || !c->Covered;
}

}  // namespace

// The cost of an area is its non-empty cells times its spheres, and the score is what a cut saves.
// With 10 cells on each side, 3 and 4 spheres of their own and 1 cut sphere, the whole costs 20 *
// 8 = 160 and the halves 10 * 4 + 10 * 5 = 90, so the score is 70. Cut spheres count in both
// halves, which makes cuts through many spheres poor.
float BlobScreenPartitioner::Score(const CutData& c) {
    const int whole = (c.Area0NonEmpty + c.Area1NonEmpty) *
                      (c.Area0UniqueElementCount + c.CuttingElementCount + c.Area1UniqueElementCount);
    const int halves = c.Area0NonEmpty * (c.Area0UniqueElementCount + c.CuttingElementCount) +
                       c.Area1NonEmpty * (c.Area1UniqueElementCount + c.CuttingElementCount);
    return static_cast<float>(whole) - static_cast<float>(halves);
}

void BlobScreenPartitioner::Prepare(int maxAreaCount, int side) {
    auto* queue = ObjectPoolGroup::Allocate<PooledList<QueueEntry>>();
    queue->Init(2 * std::max(maxAreaCount, 1) + 2);
    ObjectPoolGroup::Release(queue);
    (void)side;  // the four cut counters are int lists, prepared with the region meshes' ones
}

void BlobScreenPartitioner::Partition(const IntScreenGrid& grid, IntRect initialRect,
                                      SharedSphereRects* rects, PooledList<Area>* areas, int maxAreaCount,
                                      float minScore) {
    PooledList<int>* tmp[4];
    const int side = std::max(initialRect.Width, initialRect.Height);
    for (auto*& t : tmp) {
        t = ObjectPoolGroup::Allocate<PooledList<int>>();
        t->Init(side);
    }
    auto* queue = ObjectPoolGroup::Allocate<PooledList<QueueEntry>>();
    queue->Add(QueueEntry{initialRect, rects, rects->Data()->Count(), 0});
    // The sum is the number of areas if cutting stopped now, and a cut raises it by one, so the
    // limit is not exceeded. With a limit of 1 or less the loop is skipped and the initial
    // rectangle becomes the single area.
    while (queue->Count() > 0 && queue->Count() + areas->Count() < maxAreaCount) {
        const QueueEntry entry = queue->PopFront();
        // A cut has to score above minScore, not just equal it.
        float bestScore = minScore;
        auto* intersecting = ObjectPoolGroup::Allocate<SharedSphereRects>();
        intersecting->Init();
        CutData cut;
        if (PartitionRect(grid, entry.Rect, *entry.Rects->Data(), cut, *tmp[0], *tmp[1], *tmp[2], *tmp[3],
                          bestScore, intersecting)) {
            // Both halves share the list of the elements that intersect their parent.
            cut.IntersectingRects->AddRef();
            queue->Add(QueueEntry{cut.Rect0, cut.IntersectingRects,
                                  cut.Area0UniqueElementCount + cut.CuttingElementCount, 0});
            cut.IntersectingRects->AddRef();
            queue->Add(QueueEntry{cut.Rect1, cut.IntersectingRects,
                                  cut.CuttingElementCount + cut.Area1UniqueElementCount, 0});
        } else {
            AddArea(areas, entry);
        }
        // Only now, since PartitionRect was still reading this list.
        entry.Rects->RemoveRef();
        // Drops the reference this pass held itself. After a cut the two halves keep the list
        // alive; without one nothing else refers to it.
        intersecting->RemoveRef();
    }
    for (const QueueEntry& e : *queue) {
        AddArea(areas, e);
        e.Rects->RemoveRef();
    }
    ObjectPoolGroup::Release(queue);
    for (auto* t : tmp) ObjectPoolGroup::Release(t);
}

// Counts spheres per column and row once, then rates every cut from running sums instead of
// visiting the spheres again. tmpArray2 and tmpArray3 hold how many spheres touch each column and
// row, tmpArray0 and tmpArray1 how many cross the border after it. `bestScore` is the mark to beat
// on entry and the winning score on success; `bestCut` changes only when a cut is found.
bool BlobScreenPartitioner::PartitionRect(const IntScreenGrid& grid, IntRect rect,
                                          const SphereRectList& rects, CutData& bestCut,
                                          PooledList<int>& tmpArray0, PooledList<int>& tmpArray1,
                                          PooledList<int>& tmpArray2, PooledList<int>& tmpArray3,
                                          float& bestScore, SharedSphereRects* intersectingRects) {
    const int x0 = rect.X, y0 = rect.Y, w = rect.Width, h = rect.Height;
    tmpArray0.InitAndClear(std::max(w - 1, 0), 0);
    tmpArray1.InitAndClear(std::max(h - 1, 0), 0);
    tmpArray2.InitAndClear(w, 0);
    tmpArray3.InitAndClear(h, 0);
    int count = 0;
    for (const SphereRect& r : rects) {
        if (r.Element < 0) continue;
        const glm::ivec2 a0 = grid.PosToAddress(r.Min), a1 = grid.PosToAddress(r.Max);
        if (!(a1.x >= x0 && a0.x < x0 + w && a1.y >= y0 && a0.y < y0 + h)) continue;
        // The halves inherit this shorter list, so deeper cuts look at fewer spheres.
        intersectingRects->Data()->Add(r);
        ++count;
        // Clamped to the rectangle, so parts of a sphere beyond it are not counted as crossing a
        // border inside.
        const int c0 = std::clamp(a0.x - x0, 0, w - 1), c1 = std::clamp(a1.x - x0, 0, w - 1);
        const int r0 = std::clamp(a0.y - y0, 0, h - 1), r1 = std::clamp(a1.y - y0, 0, h - 1);
        for (int c = c0; c <= c1; ++c) {
            ++tmpArray2[c];
            // A sphere over columns 1 to 3 touches three columns but crosses only the borders
            // after 1 and 2.
            if (c < c1) ++tmpArray0[c];
        }
        for (int row = r0; row <= r1; ++row) {
            ++tmpArray3[row];
            if (row < r1) ++tmpArray1[row];
        }
    }
    int emptyTotal = 0;
    for (int x = x0; x < x0 + w; ++x)
        for (int y = y0; y < y0 + h; ++y) emptyTotal += CellEmpty(grid, x, y);

    bool found = false;
    for (int axis = 0; axis < 2; ++axis) {
        const bool xAxis = axis == 0;
        const int length = xAxis ? w : h, across = xAxis ? h : w;
        PooledList<int>& cuts = xAxis ? tmpArray0 : tmpArray1;
        PooledList<int>& touches = xAxis ? tmpArray2 : tmpArray3;
        int touchSum = 0, cutSum = 0, emptyIn0 = 0;
        // Stops at length - 2 so that both halves keep at least one line of cells; a length of 1
        // offers no cut.
        for (int i = 0; i <= length - 2; ++i) {
            touchSum += touches[i];
            cutSum += cuts[i];
            for (int k = 0; k < across; ++k)
                emptyIn0 += xAxis ? CellEmpty(grid, x0 + i, y0 + k) : CellEmpty(grid, x0 + k, y0 + i);
            CutData c;
            c.CuttingElementCount = cuts[i];
            // A sphere adds one more touch than crossings once it is passed, so the difference
            // counts those wholly in the first half. For columns 1 to 3, the cut after 2 gives 2 -
            // 2 = 0 and the cut after 3 gives 3 - 2 = 1.
            c.Area0UniqueElementCount = touchSum - cutSum;
            c.Area1UniqueElementCount = count - c.Area0UniqueElementCount - c.CuttingElementCount;
            const int cells0 = (i + 1) * across, cells1 = (length - i - 1) * across;
            c.Area0NonEmpty = cells0 - emptyIn0;
            c.Area1NonEmpty = cells1 - (emptyTotal - emptyIn0);
            if (xAxis) {
                c.Rect0 = {x0, y0, i + 1, h};
                c.Rect1 = {x0 + i + 1, y0, w - i - 1, h};
            } else {
                c.Rect0 = {x0, y0, w, i + 1};
                c.Rect1 = {x0, y0 + i + 1, w, h - i - 1};
            }
            const float score = Score(c);
            // On equal scores the earlier cut stays, and cuts along x are tried first.
            if (score > bestScore) {
                // Stored without adding a reference; Partition adds one for each half it queues.
                c.IntersectingRects = intersectingRects;
                c.CutScore = score;
                bestCut = c;
                bestScore = score;
                found = true;
            }
        }
    }
    return found;
}

}  // namespace vesk
