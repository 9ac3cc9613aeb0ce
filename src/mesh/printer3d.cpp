/*
 * Runs a print head over a cut's layers, one bounded move per step. OnUpdate calls Step each
 * frame: it first brings the head to the layer's height, then picks the nearest unprinted loop,
 * travels to its starting point and follows Next until the loop ends. When no loop is left, the
 * layer index goes up, and past the last layer Printing() turns false. Nothing moves until Print
 * hands over a cut. The edge pointers refer to points inside that cut, so they are valid only
 * while _slicedMesh holds it.
 */
#include "mesh/printer3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include <glm/geometric.hpp>

#include "core/draw_helper.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace vesk {
namespace {
constexpr float kArrived = 0.001f;
// Counts as level, so that a rounding remainder after the last vertical move does not keep the
// head off its layer.
constexpr float kOnLayer = 0.00001f;
}  // namespace

void Printer3d::OnStart() {
    SetObjectHeight(-100000);
}

// A null or empty cut leaves Printing() false. The edge pointers must be dropped here because they
// refer to the previous cut, which may be freed by the assignment.
void Printer3d::Print(std::shared_ptr<const std::vector<SliceData>> slicedMesh) {
    _slicedMesh = std::move(slicedMesh);
    _debugPoints.clear();
    _currentSliceIndex = 0;
    _currentMarkId = -1;
    _currentEdgeData = _initialEdgeData = nullptr;
    _edgeProgress = 0;
    MarkedLoopIsPrinted.clear();
    // Without a PrintHead entity the print goes on from the last _head.
    if (PrintHead) _head = PrintHead->GetTransform().Position();
}

void Printer3d::SetObjectHeight(float height) {
    if (!ObjectToRender) return;
    if (MeshRenderer* r = ObjectToRender->GetComponent<MeshRenderer>())
        if (r->SharedMaterial) r->SharedMaterial->SetFloat("_WSHeight", height);
}

std::pair<float, const EdgeData*> Printer3d::FindClosestEdgeData(const glm::vec3& headPos,
                                                                 const EdgeData* edgeData) {
    std::pair<float, const EdgeData*> best{std::numeric_limits<float>::infinity(), nullptr};
    // The set ends the walk when the links run into a cycle that does not pass through edgeData.
    std::unordered_set<const EdgeData*> seen;
    for (const EdgeData* p = edgeData; p && seen.insert(p).second; p = p->Next) {
        const float d = glm::distance(headPos, p->Point);
        if (d < best.first) best = {d, p};
        if (p->Next == edgeData) break;
    }
    return best;
}

// Mark -1 makes the next Step choose another loop; the finished one stays in MarkedLoopIsPrinted
// and is passed over.
void Printer3d::FinishLoop() {
    _currentMarkId = -1;
    _edgeProgress = 0;
}

void Printer3d::Step(float deltaTime) {
    if (!Printing()) return;
    const SliceData& s = (*_slicedMesh)[static_cast<std::size_t>(_currentSliceIndex)];
    glm::vec3 p = _head;
    const float dy = s.Height - p.y;
    if (std::fabs(dy) >= kOnLayer) {
        // The cap prevents overshooting, and the sign lets the head go down as well as up. With
        // speed 1, steps of 0.02 s and 0.05 to go, it moves 0.02, 0.02 and 0.01.
        p.y += std::copysign(std::min(std::fabs(dy), VerticalSpeed * deltaTime), dy);
    } else {
        if (_currentMarkId == -1) {
            float bestDistance = std::numeric_limits<float>::infinity();
            const EdgeData* bestPoint = nullptr;
            std::int32_t bestMark = -1;
            for (const auto& [mark, start] : s.LineSegmentMapping) {
                if (MarkedLoopIsPrinted.count(mark)) continue;
                const auto [d, point] = FindClosestEdgeData(p, start);
                if (point && (d < bestDistance || !bestPoint)) {
                    bestDistance = d;
                    bestPoint = point;
                    bestMark = mark;
                }
            }
            // The layer is done, or had no loops. Moving on takes a whole step, in which the head
            // stays put; after the last layer the large height shows the object whole.
            if (!bestPoint) {
                _currentMarkId = -1;
                _currentEdgeData = _initialEdgeData = nullptr;
                _edgeProgress = 0;
                ++_currentSliceIndex;
                MarkedLoopIsPrinted.clear();
                if (!Printing()) SetObjectHeight(100000);
                return;
            }
            // An open chain can only be traced from its first point to its end.
            const EdgeData* start = s.LineSegmentMapping.at(bestMark);
            if (!start->Prev) bestPoint = start;
            WalkLoop(bestPoint, _walk);
            // A closed loop of 4 points has 4 segments and uses up the count; an open chain of 4
            // has 3 and ends at the missing Next instead.
            _segmentsLeft = _walk.Points.size();
            _currentEdgeData = _initialEdgeData = bestPoint;
            _currentMarkId = bestMark;
            MarkedLoopIsPrinted.insert(bestMark);
            _edgeProgress = 0;
        }
        const EdgeData* next = _currentEdgeData->Next;
        if (!next || _segmentsLeft == 0) {
            FinishLoop();  // the end of an open chain
        } else if (_edgeProgress == 0 && glm::distance(p, _currentEdgeData->Point) > kArrived) {
            const glm::vec3 to = _currentEdgeData->Point - p;
            const float dist = glm::length(to);
            p += to / dist * std::min(HorizontalSpeed * deltaTime, dist);
        } else {
            const glm::vec3 seg = next->Point - _currentEdgeData->Point;
            const float len = glm::length(seg);
            // Progress stops at the edge's end, and what is left of the step is not carried over:
            // an edge of 0.05 with steps of 0.02 gives 0.02, 0.04, 0.05. An edge of length 0 is
            // finished at once, without dividing by its length.
            _edgeProgress += std::min(HorizontalSpeed * deltaTime, len - _edgeProgress);
            p = len > 0 ? _currentEdgeData->Point + seg / len * _edgeProgress : next->Point;
            if (glm::distance(p, next->Point) <= kArrived) {
                _edgeProgress = 0;
                _currentEdgeData = next;
                --_segmentsLeft;
                if (next == _initialEdgeData || _segmentsLeft == 0) FinishLoop();
            }
        }
    }
    _head = p;
    if (PrintHead) PrintHead->GetTransform().SetPosition(p);
    _debugPoints.push_back(p);
    // This is the layer's height, not the head's, so the object already shows up to the layer
    // while the head is still moving there.
    SetObjectHeight(s.Height);
}

void Printer3d::OnUpdate() {
    Step(Time::DeltaTime());
    if (DrawPath)
        for (std::size_t i = 1; i < _debugPoints.size(); ++i)
            DrawHelper::DrawLine(_debugPoints[i - 1], _debugPoints[i], {0, 0, 1, 1});
}

}  // namespace vesk
