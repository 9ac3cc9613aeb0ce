#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "core/debug_lib.h"
#include "mesh/triangular_mesh.h"
#include "mesh_fixtures.h"
#include "platform/base/errors.h"

namespace vesk::test {
namespace {

// Two triangles of a unit quad, each with its own copies of the shared corners.
const std::vector<glm::vec3> kQuad = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}};
const std::vector<std::uint32_t> kQuadIndices = {0, 2, 1, 3, 5, 4};

std::string FailureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AssertionFailedError& e) {
        return e.what();
    }
    return "(no failure)";
}

TEST(TriangularMesh, BuildGivesEachTriangleThreeEdgesWithAllBackReferences) {
    TriangularMesh m(kQuad, kQuadIndices);
    ASSERT_EQ(m.Vertices.size(), 6u);
    ASSERT_EQ(m.Edges.size(), 6u);
    ASSERT_EQ(m.Triangles.size(), 2u);
    EXPECT_NO_THROW(m.CheckConsistency());
    const Triangle& t = *m.Triangles[0];
    EXPECT_EQ(t.Vertices[0], m.Vertices[0]);
    EXPECT_EQ(t.Vertices[1], m.Vertices[2]);
    // PQ, QR, RP in that order, and each vertex lists the two edges that end at it.
    EXPECT_EQ(t.Edges[0]->Vertex0, m.Vertices[0]);
    EXPECT_EQ(t.Edges[0]->Vertex1, m.Vertices[2]);
    EXPECT_EQ(t.Edges[2]->Vertex0, m.Vertices[1]);
    EXPECT_EQ(m.Vertices[0]->Edges, (std::vector<Edge*>{t.Edges[0], t.Edges[2]}));
    // (Q - P) x (R - P) = (1,0,1) x (1,0,0): up, unit length.
    EXPECT_NEAR(t.Normal.y, 1.0f, 1e-6f);
    // Ids come from process-wide counters: later objects have larger ids.
    EXPECT_LT(m.Vertices[0]->Id, m.Vertices[5]->Id);
    EXPECT_LT(m.Edges[0]->Id, m.Edges[5]->Id);
    TriangularMesh other(kQuad, kQuadIndices);
    EXPECT_GT(other.Vertices[0]->Id, m.Vertices[5]->Id);
}

TEST(TriangularMesh, BadIndexListsAreRefused) {
    const std::vector<std::uint32_t> notTriples = {0, 1, 2, 3};
    const std::vector<std::uint32_t> outOfRange = {0, 1, 6};
    EXPECT_THROW(TriangularMesh(kQuad, notTriples), ArgumentOutOfRangeError);
    EXPECT_THROW(TriangularMesh(kQuad, outOfRange), ArgumentOutOfRangeError);
}

TEST(TriangularMesh, WeldingAQuadSharesCornersAndTheDiagonal) {
    TriangularMesh m(kQuad, kQuadIndices);
    m.MergeVertices(0.01f);
    EXPECT_EQ(m.Vertices.size(), 4u);
    ASSERT_EQ(m.Edges.size(), 5u);
    const Triangle& a = *m.Triangles[0];
    const Triangle& b = *m.Triangles[1];
    // The diagonal (0,0,0)-(1,0,1) is a's first edge and b's last one, now the same object.
    EXPECT_EQ(a.Edges[0], b.Edges[2]);
    EXPECT_EQ(a.Edges[0]->Triangles, (std::vector<Triangle*>{m.Triangles[0], m.Triangles[1]}));
    EXPECT_EQ(m.Topology().OpenEdges, 4);
    EXPECT_EQ(m.Topology().MisorientedEdges, 0);
    EXPECT_NO_THROW(m.CheckConsistency());
}

TEST(TriangularMesh, WeldsAtExactlyTheThresholdAndNotBeyond) {
    // Two triangles far apart except for one corner each, `gap` apart along x.
    struct Case {
        float gap;
        std::size_t vertices;
    };
    for (const Case& c : {Case{0.5f, 5}, Case{0.5001f, 6}, Case{0.0f, 5}}) {
        const std::vector<glm::vec3> p = {{0, 0, 0},     {-5, 0, 0}, {-5, 0, 5},
                                          {c.gap, 0, 0}, {5, 0, 5},  {5, 0, 0}};
        const std::vector<std::uint32_t> idx = {0, 1, 2, 3, 4, 5};
        TriangularMesh m(p, idx);
        m.MergeVertices(0.5f);
        EXPECT_EQ(m.Vertices.size(), c.vertices) << "gap " << c.gap;
        EXPECT_EQ(m.Edges.size(), 6u);
    }
}

TEST(TriangularMesh, WeldingThatWouldCollapseATriangleFails) {
    const std::vector<glm::vec3> p = {{0, 0, 0}, {0.005f, 0, 0}, {0, 0, 1}};
    const std::vector<std::uint32_t> idx = {0, 1, 2};
    TriangularMesh m(p, idx);
    EXPECT_EQ(FailureOf([&] { m.MergeVertices(0.01f); }), "Triangle is removed");
    // The failure comes before the removed vertices leave the list.
    EXPECT_EQ(m.Vertices.size(), 3u);
}

TEST(TriangularMesh, EveryProceduralShapeWeldsIntoAClosedSurface) {
    for (const std::string& name : SlicerShapes::Names()) {
        MeshData d;
        ASSERT_TRUE(SlicerShapes::Make(name, d)) << name;
        TriangularMesh m(d.vertices, d.indices);
        ASSERT_NO_THROW(m.MergeVertices(0.01f)) << name;
        const MeshTopologyReport r = m.Topology();
        EXPECT_TRUE(r.Closed()) << name << ": open " << r.OpenEdges << ", non-manifold " << r.NonManifoldEdges
                                << ", misoriented " << r.MisorientedEdges;
        // A closed surface: V - E + F is 2 for a sphere-like shape, 0 for the torus.
        const long euler = static_cast<long>(m.Vertices.size()) - static_cast<long>(m.Edges.size()) +
                           static_cast<long>(m.Triangles.size());
        EXPECT_EQ(euler, name == "torus" ? 0 : 2) << name;
    }
}

TEST(TriangularMesh, TopologyReportsHolesFinsAndFlippedTriangles) {
    MeshData d = Octahedron();
    {
        MeshData holed = d;
        holed.indices.resize(holed.indices.size() - 3);
        TriangularMesh m(holed.vertices, holed.indices);
        m.MergeVertices(0.01f);
        EXPECT_EQ(m.Topology().OpenEdges, 3);
    }
    {
        MeshData fin = d;
        fin.vertices.push_back({2, 2, 2});
        fin.indices.insert(fin.indices.end(), {0, 4, 6});  // a third triangle on the edge (1,0,0)-(0,1,0)
        TriangularMesh m(fin.vertices, fin.indices);
        m.MergeVertices(0.01f);
        EXPECT_EQ(m.Topology().NonManifoldEdges, 1);
    }
    {
        MeshData flipped = d;
        std::swap(flipped.indices[0], flipped.indices[1]);
        TriangularMesh m(flipped.vertices, flipped.indices);
        m.MergeVertices(0.01f);
        EXPECT_EQ(m.Topology().MisorientedEdges, 3);
    }
}

TEST(TriangularMesh, ConsistencyCheckNamesTheFirstBrokenInvariant) {
    struct Case {
        const char* message;
        std::function<void(TriangularMesh&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"e.Vertex0 == vertex || e.Vertex1 == vertex",
         [](TriangularMesh& m) { m.Vertices[0]->Edges.push_back(m.Edges[1]); }},  // QR does not end at P
        {"1 == vertex.Edges.Count(x => x == e)",
         [](TriangularMesh& m) { m.Vertices[0]->Edges.push_back(m.Vertices[0]->Edges[0]); }},
        {"tri.Vertices.Contains(vertex)",
         [](TriangularMesh& m) { m.Vertices[0]->Triangles.push_back(m.Triangles[1]); }},
        {"edge.Vertex0.Edges.Contains(edge)",
         [](TriangularMesh& m) { m.Vertices[0]->Edges.erase(m.Vertices[0]->Edges.begin()); }},
        {"tri.Edges.Contains(edge)",
         [](TriangularMesh& m) { m.Edges[0]->Triangles.push_back(m.Triangles[1]); }},
        {"1 == edge.Triangles.Count(x => x == tri)",
         [](TriangularMesh& m) { m.Edges[0]->Triangles.push_back(m.Triangles[0]); }},
        {"v.Triangles.Contains(tri)", [](TriangularMesh& m) { m.Vertices[5]->Triangles.clear(); }},
        {"e.Triangles.Contains(tri)", [](TriangularMesh& m) { m.Edges[4]->Triangles.clear(); }},
    };
    for (const Case& c : cases) {
        TriangularMesh m(kQuad, kQuadIndices);
        c.breakIt(m);
        EXPECT_EQ(FailureOf([&] { m.CheckConsistency(); }), c.message);
    }
}

TEST(TriangularMesh, GridWeldMatchesTheFullScanOnClusteredPoints) {
    // Clusters straddling cell borders: points 0.004 apart around multiples of the threshold all
    // weld into the cluster's first point.
    std::vector<glm::vec3> p;
    std::vector<std::uint32_t> idx;
    for (int i = 0; i < 30; ++i) {
        const glm::vec3 c(static_cast<float>(i) * 0.05f + 0.01f, static_cast<float>(i % 3) * 0.01f, 0);
        for (int k = 0; k < 3; ++k)
            p.push_back(c + glm::vec3(0.0015f * static_cast<float>(k) - 0.0015f, 0, 0));
    }
    // Triangles of three different clusters, so no weld collapses one.
    for (std::uint32_t i = 0; i + 2 < 30; ++i)
        idx.insert(idx.end(), {i * 3, (i + 1) * 3 + 1, (i + 2) * 3 + 2});
    TriangularMesh m(p, idx);
    m.MergeVertices(0.01f);
    EXPECT_EQ(m.Vertices.size(), 30u);
    for (std::size_t i = 0; i < m.Vertices.size(); ++i)
        EXPECT_EQ(m.Vertices[i]->Pos, p[i * 3]) << "the first of each cluster stays";
}

}  // namespace
}  // namespace vesk::test
