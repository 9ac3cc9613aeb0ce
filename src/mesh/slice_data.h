#pragma once
// One horizontal layer of a cut mesh: the outline points where the layer plane crosses mesh edges,
// linked into chains (closed loops on a closed mesh), labelled by loop mark from 1.
#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

namespace vesk {

struct Edge;

/// One outline point: where the layer plane cuts a mesh edge.
struct EdgeData {
    std::int32_t Mark = 0;  ///< loop number; 0 while unlabelled
    EdgeData* Prev = nullptr;
    EdgeData* Next = nullptr;
    const ::vesk::Edge* Edge = nullptr;
    glm::vec3 Point{0.0f};  ///< world position of the cut
};

struct SliceData {
    float Height = 0;  ///< world y of the layer
    /// Loop mark -> the loop's first point (an open chain's first point has no Prev).
    std::map<std::int32_t, EdgeData*> LineSegmentMapping;
    /// The storage of the layer's points, in the order they were made. Reserved for the whole
    /// layer before the first point is made, so it never grows and the links stay valid.
    std::vector<EdgeData> Nodes;

    SliceData() = default;
    SliceData(const SliceData&) = delete;
    SliceData& operator=(const SliceData&) = delete;
    SliceData(SliceData&&) = default;
    SliceData& operator=(SliceData&&) = default;
};

/// A walk along Next from a loop's first point.
struct LoopWalk {
    std::vector<glm::vec3> Points;
    bool Closed = false;  ///< the walk came back to its first point
    /// The walk met a point a second time that is not its first (links that do not form a chain).
    bool CycleFound = false;
    float Length = 0;  ///< along the segments, the closing one included for a closed loop
};

/// Follows Next from `start` until none, back at `start`, or a point seen before. Never loops
/// forever, whatever the links.
void WalkLoop(const EdgeData* start, LoopWalk& out);

}  // namespace vesk
