#include "mesh/mesh_slice_extractor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "core/debug_lib.h"
#include "core/draw_helper.h"
#include "core/extensions.h"
#include "mesh/printer3d.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace vesk {
namespace {

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kMagenta{1, 0, 1, 1};

/// Labels the layer's chains: marks from 1, each loop's first point in the mapping.
void LabelLoops(SliceData& s) {
    std::int32_t m = 1;
    for (EdgeData& begin : s.Nodes) {
        if (begin.Mark != 0) continue;
        EdgeData* start = nullptr;
        for (EdgeData* p = &begin;; p = p->Prev) {
            p->Mark = m;
            if (!p->Prev) {
                start = p;
                break;
            }
            if (p->Prev->Mark != 0) {  // back where the walk began: a closed loop
                start = &begin;
                break;
            }
        }
        for (EdgeData* p = begin.Next; p && p->Mark == 0; p = p->Next) p->Mark = m;
        s.LineSegmentMapping[m] = start;
        ++m;
    }
}

}  // namespace

bool MeshSliceExtractor::CheckIntersection(float height, const Triangle& triangle,
                                           const std::array<glm::vec3, 3>& corners, TriangleData& data) {
    // Walking the corners in winding order, the outline enters the part above the plane on one
    // edge and leaves it on another. The segment runs from the entry to the exit, which is the
    // direction whose cross product with the outward normal points up; deciding by winding rather
    // than by the normal also orients segments of zero length (a corner on the plane).
    int k = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec3& p = corners[i];
        const glm::vec3& q = corners[(i + 1) % 3];
        const bool pBelow = p.y < height;
        if (pBelow == (q.y < height)) continue;
        const Edge* edge = triangle.Edges[i];
        // The point from the edge's own ends, so both triangles of a shared edge agree on it.
        const bool sameWay = !edge || edge->Vertex0 == triangle.Vertices[i];
        const glm::vec3& a = sameWay ? p : q;
        const glm::vec3& b = sameWay ? q : p;
        const glm::vec3 point = a + (b - a) * ((height - a.y) / (b.y - a.y));
        data.Intersections[pBelow ? 0 : 1] = {edge, point};
        ++k;
    }
    return k > 0;
}

bool MeshSliceExtractor::CheckIntersection(float height, const Triangle& triangle, TriangleData& data) const {
    const Placement placement = CurrentPlacement();
    std::array<glm::vec3, 3> corners;
    for (std::size_t i = 0; i < 3; ++i)
        corners[i] = triangle.Vertices[i]->GetTransformedPos(placement.LocalToWorld);
    return CheckIntersection(height, triangle, corners, data);
}

std::vector<SliceData> MeshSliceExtractor::Cut(const TriangularMesh& mesh, const Placement& placement,
                                               float sliceHeight) {
    // A step of 0 or less would never reach the top.
    if (!(sliceHeight > 0) || !std::isfinite(sliceHeight))
        throw ArgumentOutOfRangeError(
            "SliceHeight", "the distance between layers must be above 0, not " + std::to_string(sliceHeight));
    const std::size_t triangleCount = mesh.Triangles.size();
    std::vector<std::array<glm::vec3, 3>> corners(triangleCount);
    // Each triangle's height range: a layer only looks closer at triangles it passes through.
    std::vector<glm::vec2> range(triangleCount);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        for (std::size_t i = 0; i < 3; ++i)
            corners[t][i] = mesh.Triangles[t]->Vertices[i]->GetTransformedPos(placement.LocalToWorld);
        range[t] = {std::min({corners[t][0].y, corners[t][1].y, corners[t][2].y}),
                    std::max({corners[t][0].y, corners[t][1].y, corners[t][2].y})};
    }
    std::vector<std::uint32_t> crossing;
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
    for (const Vertex* v : mesh.Vertices) {
        const float y = v->GetTransformedPos(placement.LocalToWorld).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    lowest += 0.001f;
    highest -= 0.001f;
    DebugLib::Assert(lowest < highest, "lowestHeight < highestHeight");
    if (lowest + sliceHeight == lowest)
        throw ArgumentOutOfRangeError("SliceHeight",
                                      std::to_string(sliceHeight) +
                                          " is too small to step from one layer to the next at height " +
                                          std::to_string(lowest));

    std::vector<SliceData> slices;
    // The layer's point of each cut edge, by edge slot; only the slots a layer filled are reset.
    std::vector<EdgeData*> nodes(mesh.EdgeSlotCount(), nullptr);
    std::vector<std::int32_t> filled;
    TriangleData d;
    auto node = [&](SliceData& s, const std::pair<const Edge*, glm::vec3>& cut) {
        EdgeData*& slot = nodes[static_cast<std::size_t>(cut.first->Slot)];
        if (!slot) {
            // Growing would move the points the links refer to; the reservation covers every point.
            if (s.Nodes.size() == s.Nodes.capacity()) throw std::logic_error("slice point storage exhausted");
            EdgeData& n = s.Nodes.emplace_back();
            n.Edge = cut.first;
            n.Point = cut.second;
            slot = &n;
            filled.push_back(cut.first->Slot);
        }
        return slot;
    };
    // Heights from the index rather than by adding up steps: the sum can stop growing in float.
    for (std::int64_t i = 0;; ++i) {
        const float h =
            static_cast<float>(static_cast<double>(lowest) + static_cast<double>(i) * sliceHeight);
        if (!(h <= highest)) break;
        SliceData& s = slices.emplace_back();
        s.Height = h;
        for (std::int32_t f : filled) nodes[static_cast<std::size_t>(f)] = nullptr;
        filled.clear();
        // A corner on the plane counts as above it: a triangle is cut when one corner lies below.
        crossing.clear();
        for (std::size_t t = 0; t < triangleCount; ++t)
            if (range[t].x < h && range[t].y >= h) crossing.push_back(static_cast<std::uint32_t>(t));
        s.Nodes.reserve(2 * crossing.size());  // each cut triangle makes at most two points
        for (std::uint32_t t : crossing) {
            if (!CheckIntersection(h, *mesh.Triangles[t], corners[t], d)) continue;
            EdgeData* a = node(s, d.Intersections[0]);
            EdgeData* b = node(s, d.Intersections[1]);
            DrawHelper::DrawLine(a->Point, b->Point + glm::vec3(0, 1, 0), kBlack);
            a->Next = b;
            b->Prev = a;
        }
        LabelLoops(s);
    }
    return slices;
}

MeshSliceExtractor::Placement MeshSliceExtractor::CurrentPlacement() const {
    Placement p;
    p.LocalToWorld = GetTransform().LocalToWorldMatrix();
    p.Rotation = GetTransform().Rotation();
    return p;
}

void MeshSliceExtractor::OnStart() {
    if (!_mesh)
        if (const MeshRenderer* r = GetEntity().GetComponent<MeshRenderer>()) _mesh = r->SharedMesh;
    if (!_mesh) {
        Log::Warning(GetEntity().Name() + ": MeshSliceExtractor has no mesh to cut");
        return;
    }
    const MeshData& data = _mesh->Data();
    _convertedMesh = std::make_unique<TriangularMesh>(data.vertices, data.indices);
}

void MeshSliceExtractor::Cut() {
    if (!_convertedMesh) return;
    _slices =
        std::make_shared<const std::vector<SliceData>>(Cut(*_convertedMesh, CurrentPlacement(), SliceHeight));
}

void MeshSliceExtractor::Weld() {
    if (!_convertedMesh) return;
    TriangularMesh& m = *_convertedMesh;
    Log::Info("Before Vertex Count " + std::to_string(m.Vertices.size()));
    Log::Info("Before Edge Count " + std::to_string(m.Edges.size()));
    Log::Info("Before Triangle Count " + std::to_string(m.Triangles.size()));
    m.MergeVertices(VertexMergeThreshold);
    Log::Info("After Vertex Count " + std::to_string(m.Vertices.size()));
    Log::Info("After Edge Count " + std::to_string(m.Edges.size()));
    Log::Info("After Triangle Count " + std::to_string(m.Triangles.size()));
}

void MeshSliceExtractor::DrawDebugView() const {
    if (!_convertedMesh) return;
    const Placement placement = CurrentPlacement();
    const TriangularMesh& m = *_convertedMesh;
    for (const Vertex* v : m.Vertices)
        DrawHelper::DrawPointAsBox(v->GetTransformedPos(placement.LocalToWorld), 0.1f, kBlue);
    for (const Edge* e : m.Edges)
        DrawHelper::DrawLine(e->Vertex0->GetTransformedPos(placement.LocalToWorld),
                             e->Vertex1->GetTransformedPos(placement.LocalToWorld), kRed);
    for (const Triangle* t : m.Triangles) {
        glm::vec3 c(0.0f);
        for (const Vertex* v : t->Vertices) c += v->GetTransformedPos(placement.LocalToWorld);
        DrawHelper::DrawRay(c / 3.0f, t->GetTransformedNormal(placement.Rotation) * 0.5f, kBlue);
    }
    if (!_slices) return;
    static const glm::vec4 colors[] = {kRed, kBlue, kGreen, kMagenta};
    for (const SliceData& s : *_slices)
        for (const auto& [mark, start] : s.LineSegmentMapping) {
            const glm::vec4 color = Extensions::CircularGet(colors, mark);
            const EdgeData* p = start;
            for (std::size_t steps = 0; p && p->Next; ++steps) {
                // A walk that meets a point again without closing would never end.
                if (steps > s.Nodes.size()) throw AssertionFailedError("cycle found");
                DrawHelper::DrawLine(p->Point, p->Next->Point, color);
                p = p->Next;
                if (p == start) break;
            }
        }
}

void MeshSliceExtractor::OnUpdate() {
    const Input& in = Input::Current();
    // A failed weld or cut (an assertion, a bad slice height) ends that action, not the tool.
    auto guarded = [this](const char* what, auto&& action) {
        try {
            action();
        } catch (const std::logic_error& e) {
            Log::Error(GetEntity().Name() + ": " + what + " failed: " + e.what());
        }
    };
    if (in.GetKeyDown(Key::P) && _slices && !_slices->empty())
        if (Printer3d* printer = GetScene().FindComponent<Printer3d>()) printer->Print(_slices);
    if (in.GetKey(Key::T)) guarded("debug view", [this] { DrawDebugView(); });
    if (in.GetKeyDown(Key::M)) guarded("weld", [this] { Weld(); });
    if (in.GetKey(Key::R)) guarded("cut", [this] { Cut(); });
}

}  // namespace vesk
