/*
 * Walks outline points along Next, collecting positions and length, and tells open, closed and
 * cyclic chains apart.
 */
#include "mesh/slice_data.h"

#include <unordered_set>

#include <glm/geometric.hpp>

namespace vesk {

void WalkLoop(const EdgeData* start, LoopWalk& out) {
    out.Points.clear();
    out.Closed = false;
    out.CycleFound = false;
    out.Length = 0;
    if (!start) return;
    std::unordered_set<const EdgeData*> seen;
    const EdgeData* p = start;
    while (p) {
        if (!seen.insert(p).second) {
            out.CycleFound = true;
            break;
        }
        out.Points.push_back(p->Point);
        const EdgeData* next = p->Next;
        if (next) out.Length += glm::distance(p->Point, next->Point);
        // Tested after the length is added, so the closing segment counts: a unit square gives 4
        // points and length 4.
        if (next == start) {
            out.Closed = true;
            break;
        }
        p = next;
    }
    if (out.CycleFound) {
        // The last step led back into the walk: that segment is not part of the outline.
        out.Length = 0;
        // For links A, B, C and back to B, only A-B and B-C remain.
        for (std::size_t i = 1; i < out.Points.size(); ++i)
            out.Length += glm::distance(out.Points[i - 1], out.Points[i]);
    }
}

}  // namespace vesk
