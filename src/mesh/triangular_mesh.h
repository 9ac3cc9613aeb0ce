#pragma once
// A triangle mesh with explicit vertex, edge and triangle objects and back-references between them.
// Built from an indexed triangle list with every triangle owning three fresh edges; welding
// (MergeVertices, MergeEdges) then makes neighbouring triangles share vertices and edges, which is
// what slice extraction walks. Objects never move while the mesh lives (plain pointers are safe);
// welded-away vertices and edges are dropped from the mesh's lists but kept in its storage.
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace vesk {

class Transform;
struct Edge;
struct Triangle;

struct Vertex {
    std::int32_t Id = 0;
    glm::vec3 Pos{0.0f};
    std::vector<Edge*> Edges;
    std::vector<Triangle*> Triangles;

    /// Pos in world space through the transform's full local-to-world matrix.
    glm::vec3 GetTransformedPos(const Transform& parentTransform) const;
    glm::vec3 GetTransformedPos(const glm::mat4& localToWorld) const;
};

struct Edge {
    std::int32_t Id = 0;
    /// The edge's slot in its mesh's storage, from 0 (stable; slots of welded-away edges stay
    /// unused): an index for per-edge scratch arrays.
    std::int32_t Slot = 0;
    Vertex* Vertex0 = nullptr;
    Vertex* Vertex1 = nullptr;
    std::vector<Triangle*> Triangles;

    bool Connects(const Vertex* a, const Vertex* b) const {
        return (Vertex0 == a && Vertex1 == b) || (Vertex0 == b && Vertex1 == a);
    }
};

struct Triangle {
    /// Edges[k] joins Vertices[k] and Vertices[(k + 1) % 3]; welding keeps that pairing.
    std::array<Edge*, 3> Edges{};
    std::array<Vertex*, 3> Vertices{};
    /// Unit normal of the winding, (Q - P) x (R - P), in local space.
    glm::vec3 Normal{0.0f};

    /// Normal rotated to world space (the transform's rotation only, as directions are).
    glm::vec3 GetTransformedNormal(const Transform& transform) const;
    glm::vec3 GetTransformedNormal(const glm::quat& rotation) const { return rotation * Normal; }
};

/// How far a mesh is from a closed, consistently wound surface.
struct MeshTopologyReport {
    int OpenEdges = 0;         ///< used by one triangle only (a hole's rim)
    int NonManifoldEdges = 0;  ///< used by more than two triangles
    int MisorientedEdges = 0;  ///< two triangles running the same way along it (flipped winding)
    bool Closed() const { return OpenEdges == 0 && NonManifoldEdges == 0 && MisorientedEdges == 0; }
};

class TriangularMesh {
public:
    TriangularMesh() = default;
    /// One vertex per position, one triangle (with three new edges) per index triple, in order.
    /// ArgumentOutOfRangeError ("indices") when the count is not a multiple of 3 or an index is out
    /// of range.
    TriangularMesh(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices);
    TriangularMesh(const TriangularMesh&) = delete;
    TriangularMesh& operator=(const TriangularMesh&) = delete;
    TriangularMesh(TriangularMesh&&) = default;
    TriangularMesh& operator=(TriangularMesh&&) = default;

    /// The live objects, in the order they were made (welding removes entries, never reorders).
    std::vector<Edge*> Edges;
    std::vector<Vertex*> Vertices;
    std::vector<Triangle*> Triangles;

    /// Every back-reference invariant, vertices first, then edges, then triangles; the first broken
    /// one raises AssertionFailedError with its message.
    void CheckConsistency() const;
    /// Welds every vertex into the first earlier one within distanceThreshold, then joins edges
    /// with the same two ends. Fails with "Triangle is removed" if a triangle would collapse (after
    /// the welds of that pass, before the removed vertices leave the list).
    void MergeVertices(float distanceThreshold);
    /// Joins edges that connect the same two vertices (either order) into the first of them.
    void MergeEdges();

    /// One more than the largest edge Slot.
    std::size_t EdgeSlotCount() const { return _edgeStore.size(); }
    /// Open, non-manifold and misoriented edges (cheap; for reports, not an invariant).
    MeshTopologyReport Topology() const;

private:
    Vertex& NewVertex(const glm::vec3& pos);
    Edge& NewEdge(Vertex* a, Vertex* b);
    void WeldInto(Vertex& v, Vertex& w, std::vector<Triangle*>& lost);

    std::deque<Vertex> _vertexStore;
    std::deque<Edge> _edgeStore;
    std::deque<Triangle> _triangleStore;
};

}  // namespace vesk
