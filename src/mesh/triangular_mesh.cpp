/*
 * Builds a linked triangle mesh from an indexed list and welds it into a connected one. The
 * constructor gives each triangle its own three edges. MergeVertices then redirects edges and
 * triangles from a dropped vertex to the kept one, and MergeEdges joins the edges that now have
 * the same ends. Vertices, edges and triangles refer to each other both ways, so each change has
 * to update both sides; CheckConsistency tests this before, between and after the welding steps.
 * Topology then counts what still keeps the surface from being closed.
 */
#include "mesh/triangular_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <unordered_set>

#include <glm/geometric.hpp>

#include "core/debug_lib.h"
#include "platform/base/errors.h"
#include "platform/scene/transform.h"

namespace vesk {
namespace {

// Process-wide id counters, never reset: ids stay unique across every mesh of the process.
std::uint32_t s_nextVertexId = 0;
std::uint32_t s_nextEdgeId = 0;

template <class T>
bool Contains(const std::vector<T*>& list, const T* x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}
template <class T, std::size_t N>
bool Contains(const std::array<T*, N>& list, const T* x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}
template <class C, class T>
long CountOf(const C& list, const T* x) {
    return static_cast<long>(std::count(list.begin(), list.end(), x));
}
template <class T>
std::size_t EraseAll(std::vector<T*>& list, const T* x) {
    const auto it = std::remove(list.begin(), list.end(), x);
    const std::size_t n = static_cast<std::size_t>(list.end() - it);
    list.erase(it, list.end());
    return n;
}

/// Cell coordinates of a position for the weld search; false when they would not fit.
using CellKey = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
// The limit keeps the casts to 64-bit integers in range. The test is written as a negated "less
// than" so that NaN, which fails every comparison, is refused along with infinities and huge
// values.
bool CellOf(const glm::vec3& p, double cell, CellKey& key) {
    constexpr double kLimit = 1e15;
    const double x = std::floor(static_cast<double>(p.x) / cell);
    const double y = std::floor(static_cast<double>(p.y) / cell);
    const double z = std::floor(static_cast<double>(p.z) / cell);
    if (!(std::fabs(x) < kLimit && std::fabs(y) < kLimit && std::fabs(z) < kLimit)) return false;
    key = CellKey(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y), static_cast<std::int64_t>(z));
    return true;
}

}  // namespace

glm::vec3 Vertex::GetTransformedPos(const Transform& parentTransform) const {
    return GetTransformedPos(parentTransform.LocalToWorldMatrix());
}

glm::vec3 Vertex::GetTransformedPos(const glm::mat4& localToWorld) const {
    return glm::vec3(localToWorld * glm::vec4(Pos, 1.0f));
}

glm::vec3 Triangle::GetTransformedNormal(const Transform& transform) const {
    return GetTransformedNormal(transform.Rotation());
}

// The deque never moves its elements on emplace_back, so the returned reference and pointers to it
// stay good. The mask keeps Id non-negative once the counter passes 31 bits.
Vertex& TriangularMesh::NewVertex(const glm::vec3& pos) {
    Vertex& v = _vertexStore.emplace_back();
    v.Id = static_cast<std::int32_t>(s_nextVertexId++ & 0x7fffffffu);
    v.Pos = pos;
    return v;
}

// Adds the edge to the mesh's list but not to the lists of its two ends; the constructor does that
// once all three edges of the triangle exist. Slot equals the index in _edgeStore, and nothing is
// erased from that store, so it stays unique within the mesh.
Edge& TriangularMesh::NewEdge(Vertex* a, Vertex* b) {
    Edge& e = _edgeStore.emplace_back();
    e.Slot = static_cast<std::int32_t>(_edgeStore.size() - 1);
    e.Id = static_cast<std::int32_t>(s_nextEdgeId++ & 0x7fffffffu);
    e.Vertex0 = a;
    e.Vertex1 = b;
    Edges.push_back(&e);
    return e;
}

TriangularMesh::TriangularMesh(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw ArgumentOutOfRangeError(
            "indices", std::to_string(indices.size()) + " indices is not a whole number of triangles");
    // All indices are checked before anything is built, so the loops below can index Vertices
    // directly.
    for (std::uint32_t i : indices)
        if (i >= positions.size())
            throw ArgumentOutOfRangeError("indices", "index " + std::to_string(i) + " with " +
                                                         std::to_string(positions.size()) + " positions");
    Vertices.reserve(positions.size());
    Edges.reserve(indices.size());
    Triangles.reserve(indices.size() / 3);
    for (const glm::vec3& p : positions) Vertices.push_back(&NewVertex(p));
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        Vertex* p = Vertices[indices[i]];
        Vertex* q = Vertices[indices[i + 1]];
        Vertex* r = Vertices[indices[i + 2]];
        Edge& pq = NewEdge(p, q);
        Edge& qr = NewEdge(q, r);
        Edge& rp = NewEdge(r, p);
        Triangle& t = _triangleStore.emplace_back();
        t.Edges = {&pq, &qr, &rp};
        t.Vertices = {p, q, r};
        const glm::vec3 n = glm::cross(q->Pos - p->Pos, r->Pos - p->Pos);
        const float len = glm::length(n);
        // A triangle without area has a zero cross product; it gets a zero normal instead of the
        // NaN a division by zero would give.
        t.Normal = len > 0 ? n / len : glm::vec3(0.0f);
        for (Edge* e : t.Edges) e->Triangles.push_back(&t);
        for (Vertex* v : t.Vertices) v->Triangles.push_back(&t);
        // Each corner lists just the two edges that meet in it: p has pq and rp, but not qr.
        p->Edges.push_back(&pq);
        p->Edges.push_back(&rp);
        q->Edges.push_back(&pq);
        q->Edges.push_back(&qr);
        r->Edges.push_back(&qr);
        r->Edges.push_back(&rp);
        Triangles.push_back(&t);
    }
}

// Checks every link from both sides and that no list names the same object twice. The counts are
// linear scans of short neighbour lists, so the cost grows with the number of neighbours.
void TriangularMesh::CheckConsistency() const {
    for (const Vertex* vertex : Vertices) {
        for (const Edge* e : vertex->Edges) {
            DebugLib::Assert(e->Vertex0 == vertex || e->Vertex1 == vertex,
                             "e.Vertex0 == vertex || e.Vertex1 == vertex");
            DebugLib::Assert(CountOf(vertex->Edges, e) == 1, "1 == vertex.Edges.Count(x => x == e)");
        }
        for (const Triangle* tri : vertex->Triangles) {
            DebugLib::Assert(Contains(tri->Vertices, vertex), "tri.Vertices.Contains(vertex)");
            DebugLib::Assert(CountOf(vertex->Triangles, tri) == 1,
                             "1 == vertex.Triangles.Count(x => x == tri)");
        }
    }
    for (const Edge* edge : Edges) {
        DebugLib::Assert(Contains(edge->Vertex0->Edges, edge), "edge.Vertex0.Edges.Contains(edge)");
        DebugLib::Assert(Contains(edge->Vertex1->Edges, edge), "edge.Vertex1.Edges.Contains(edge)");
        for (const Triangle* tri : edge->Triangles) {
            DebugLib::Assert(Contains(tri->Edges, edge), "tri.Edges.Contains(edge)");
            DebugLib::Assert(CountOf(edge->Triangles, tri) == 1, "1 == edge.Triangles.Count(x => x == tri)");
        }
    }
    for (const Triangle* tri : Triangles) {
        for (const Vertex* v : tri->Vertices) {
            DebugLib::Assert(Contains(v->Triangles, tri), "v.Triangles.Contains(tri)");
            DebugLib::Assert(CountOf(tri->Vertices, v) == 1, "1 == tri.Vertices.Count(x => x == v)");
        }
        for (const Edge* e : tri->Edges) {
            DebugLib::Assert(Contains(e->Triangles, tri), "e.Triangles.Contains(tri)");
            DebugLib::Assert(CountOf(tri->Edges, e) == 1, "1 == edges.Count(x => x == e)");
        }
    }
}

// Makes `v` take the place of `w` in w's edges and triangles and adds them to v's lists. `w` keeps
// its own lists and stays in Vertices; the caller marks it removed. Triangles that hold both
// vertices go to `lost`.
void TriangularMesh::WeldInto(Vertex& v, Vertex& w, std::vector<Triangle*>& lost) {
    for (Edge* e : w.Edges) {
        if (e->Vertex0 == &w) {
            e->Vertex0 = &v;
        } else {
            if (e->Vertex1 != &w) {
                char message[96];
                std::snprintf(message, sizeof message, "e.Vertex1[%d] == v1[%d]",
                              e->Vertex1 ? e->Vertex1->Id : -1, w.Id);
                DebugLib::Assert(false, message);
            }
            e->Vertex1 = &v;
        }
        // An edge that joined the two vertices is already in v's list and must not be entered
        // twice.
        if (!Contains(v.Edges, e)) v.Edges.push_back(e);
    }
    for (Triangle* t : w.Triangles) {
        for (Vertex*& slot : t->Vertices) {
            if (slot != &w) continue;
            // Replacing `w` here would give the triangle two equal corners. The slot is left
            // alone, so `v` still occurs once and the assertion below holds; the caller fails on
            // `lost` after the pass.
            if (Contains(t->Vertices, &v)) {
                lost.push_back(t);
                break;
            }
            slot = &v;
        }
        DebugLib::Assert(CountOf(t->Vertices, &v) == 1, "duplicate vertex on triangle");
        if (!Contains(v.Triangles, t) && !Contains(lost, t)) v.Triangles.push_back(t);
    }
}

void TriangularMesh::MergeVertices(float distanceThreshold) {
    CheckConsistency();
    const std::size_t n = Vertices.size();
    std::vector<char> removed(n, 0);
    std::vector<Triangle*> lost;

    // Every vertex is compared with every later one; a grid of cells one threshold wide finds the
    // candidates, and candidates are taken in list order, so the result is that of the full scan.
    const double cell = distanceThreshold > 0 ? static_cast<double>(distanceThreshold) * 1.001 : 1.0;
    // Sorted by cell and then by vertex index, so the vertices of one cell form a single run that
    // a binary search can find.
    std::vector<std::pair<CellKey, std::size_t>> cells;
    cells.reserve(n);
    bool gridUsable = distanceThreshold >= 0;
    for (std::size_t i = 0; i < n && gridUsable; ++i) {
        CellKey k;
        if (!CellOf(Vertices[i]->Pos, cell, k)) {
            const glm::vec3& p = Vertices[i]->Pos;
            // A non-finite position is within no distance of anything; a huge finite one falls
            // back to the full scan.
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) gridUsable = false;
            continue;
        }
        cells.emplace_back(k, i);
    }
    std::sort(cells.begin(), cells.end());
    std::vector<std::size_t> candidates;
    auto gather = [&](std::size_t i) {
        candidates.clear();
        if (!gridUsable) {
            for (std::size_t j = i + 1; j < n; ++j) candidates.push_back(j);
            return;
        }
        CellKey k;
        // A position without a cell is non-finite here, since a huge finite one has already
        // switched the grid off; it gets no candidates.
        if (!CellOf(Vertices[i]->Pos, cell, k)) return;
        const auto [x, y, z] = k;
        // Points within the threshold differ by at most one cell on each axis, so 27 cells are
        // enough. With a threshold of 0.01 the cell is 0.01001 wide: x = 0.0099 falls in cell 0
        // and x = 0.0101 in cell 1, and the neighbour search still pairs them.
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const CellKey c(x + dx, y + dy, z + dz);
                    // Index 0 is the smallest possible second member, so the search lands on the
                    // first entry of the cell.
                    auto lo = std::lower_bound(cells.begin(), cells.end(), std::make_pair(c, std::size_t{0}));
                    for (; lo != cells.end() && lo->first == c; ++lo)
                        if (lo->second > i) candidates.push_back(lo->second);
                }
        // The cells were visited in order of coordinates; sorting brings the candidates back to
        // list order, which decides the order of the welds.
        std::sort(candidates.begin(), candidates.end());
    };

    // A negative or NaN threshold welds nothing.
    const std::size_t scanned = distanceThreshold >= 0 ? n : 0;
    for (std::size_t i = 0; i < scanned; ++i) {
        // A welded vertex does not attract others, and `v` keeps its position, so welding does not
        // spread along a chain. With a threshold of 1 and points at 0, 0.8 and 1.6, the first
        // takes the second, but the third is 1.6 away from it and stays.
        if (removed[i]) continue;
        Vertex& v = *Vertices[i];
        gather(i);
        for (std::size_t j : candidates) {
            if (removed[j]) continue;
            Vertex& w = *Vertices[j];
            if (glm::distance(v.Pos, w.Pos) <= distanceThreshold) {
                WeldInto(v, w, lost);
                removed[j] = 1;
            }
        }
    }
    DebugLib::Assert(lost.empty(), "Triangle is removed");
    std::size_t out = 0;
    // Compacts in place, keeping the order of the survivors.
    for (std::size_t i = 0; i < n; ++i)
        if (!removed[i]) Vertices[out++] = Vertices[i];
    Vertices.resize(out);

    CheckConsistency();
    MergeEdges();  // checks the mesh again when done
}

// For each kept edge, looks through the edges at its two ends for others with the same ends, and
// hands their triangles over to it. Two triangles that met along a pair of separate edges then
// share one edge with two entries in Triangles.
void TriangularMesh::MergeEdges() {
    std::unordered_set<const Edge*> removed;
    std::vector<Edge*> snapshot;
    for (Edge* e : Edges) {
        if (removed.count(e)) continue;
        for (Vertex* u : {e->Vertex0, e->Vertex1}) {
            // A copy, because the erasures below change u->Edges while the loop runs.
            snapshot = u->Edges;
            for (Edge* f : snapshot) {
                if (f == e || removed.count(f) || !f->Connects(e->Vertex0, e->Vertex1)) continue;
                EraseAll(f->Vertex0->Edges, f);
                EraseAll(f->Vertex1->Edges, f);
                // `u` is one of f's two ends, so the erasures above must already have cleared it
                // from this list; the count confirms that.
                const std::size_t vxr = EraseAll(u->Edges, f);
                DebugLib::Assert(vxr == 0, "vxr == 0");
                for (Triangle* t : f->Triangles) {
                    // Replaced in the same slot, so Edges[k] still joins corners k and k + 1.
                    for (Edge*& slot : t->Edges)
                        if (slot == f) slot = e;
                    e->Triangles.push_back(t);
                }
                removed.insert(f);
            }
        }
    }
    // Dropped edges leave the list only now, since the outer loop is iterating over it; until then
    // `removed` makes it skip them.
    if (!removed.empty())
        Edges.erase(
            std::remove_if(Edges.begin(), Edges.end(), [&](const Edge* x) { return removed.count(x) > 0; }),
            Edges.end());
    CheckConsistency();
}

// Each edge falls into at most one count, and an edge without triangles into none.
MeshTopologyReport TriangularMesh::Topology() const {
    MeshTopologyReport r;
    for (const Edge* e : Edges) {
        const std::size_t n = e->Triangles.size();
        if (n == 1) {
            ++r.OpenEdges;
        } else if (n > 2) {
            ++r.NonManifoldEdges;
        } else if (n == 2) {
            // The direction each triangle runs along the edge, in its vertex order.
            auto forward = [e](const Triangle* t) {
                // For an edge from P to Q, triangle (P, Q, R) runs forward. Its neighbour (Q, P,
                // S) has S after P, so it runs backward, as two consistently wound triangles
                // should.
                for (int k = 0; k < 3; ++k)
                    if (t->Vertices[static_cast<std::size_t>(k)] == e->Vertex0)
                        return t->Vertices[static_cast<std::size_t>((k + 1) % 3)] == e->Vertex1;
                return false;
            };
            if (forward(e->Triangles[0]) == forward(e->Triangles[1])) ++r.MisorientedEdges;
        }
    }
    return r;
}

}  // namespace vesk
