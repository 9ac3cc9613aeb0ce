#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/debug_lib.h"
#include "mesh/mesh_slice_extractor.h"
#include "mesh/printer3d.h"
#include "mesh_fixtures.h"
#include "platform/base/errors.h"

namespace vesk::test {
namespace {

using Placement = MeshSliceExtractor::Placement;

Placement Translated(const glm::vec3& t) {
    Placement p;
    p.LocalToWorld = glm::translate(glm::mat4(1.0f), t);
    return p;
}

/// Every point's links agree (Next's Prev is the point) and every loop walks back to its start.
void ExpectClosedLoops(const SliceData& s, std::size_t loops, const std::string& what) {
    EXPECT_EQ(s.LineSegmentMapping.size(), loops) << what << " at " << s.Height;
    for (const EdgeData& n : s.Nodes) {
        ASSERT_NE(n.Next, nullptr) << what;
        EXPECT_EQ(n.Next->Prev, &n) << what;
        EXPECT_GT(n.Mark, 0) << what;
    }
    LoopWalk walk;
    std::size_t points = 0;
    for (const auto& [mark, start] : s.LineSegmentMapping) {
        WalkLoop(start, walk);
        EXPECT_TRUE(walk.Closed) << what << " loop " << mark << " at " << s.Height;
        EXPECT_FALSE(walk.CycleFound);
        points += walk.Points.size();
    }
    EXPECT_EQ(points, s.Nodes.size()) << what << ": every point on exactly one loop";
}

/// The signed area of a loop's shadow on the ground (x, z).
float ShadowArea(const EdgeData* start) {
    LoopWalk walk;
    WalkLoop(start, walk);
    float a = 0;
    for (std::size_t i = 0; i < walk.Points.size(); ++i) {
        const glm::vec3& p = walk.Points[i];
        const glm::vec3& q = walk.Points[(i + 1) % walk.Points.size()];
        a += p.x * q.z - q.x * p.z;
    }
    return a * 0.5f;
}

TEST(SliceExtraction, WeldedUnitCubeGivesTenLayersOfOneEightPointLoop) {
    TriangularMesh cube = WeldedShape("cube");
    const std::vector<SliceData> slices = MeshSliceExtractor::Cut(cube, Translated({0, 0.5f, 0}), 0.1f);
    ASSERT_EQ(slices.size(), 10u);
    for (std::size_t i = 0; i < slices.size(); ++i) {
        EXPECT_NEAR(slices[i].Height, 0.001f + 0.1f * static_cast<float>(i), 1e-5f);
        ExpectClosedLoops(slices[i], 1, "cube");
        EXPECT_EQ(slices[i].Nodes.size(), 8u);
        for (const EdgeData& n : slices[i].Nodes) EXPECT_NEAR(n.Point.y, slices[i].Height, 1e-5f);
    }
}

TEST(SliceExtraction, UnweldedTrianglesEachMakeTheirOwnTwoPointChain) {
    MeshData d;
    SlicerShapes::Make("cube", d);
    TriangularMesh cube(d.vertices, d.indices);
    const std::vector<SliceData> slices = MeshSliceExtractor::Cut(cube, Translated({0, 0.5f, 0}), 0.1f);
    ASSERT_EQ(slices.size(), 10u);
    const SliceData& s = slices[3];
    EXPECT_EQ(s.LineSegmentMapping.size(), 8u);
    LoopWalk walk;
    for (const auto& [mark, start] : s.LineSegmentMapping) {
        EXPECT_EQ(start->Prev, nullptr);
        WalkLoop(start, walk);
        EXPECT_EQ(walk.Points.size(), 2u);
        EXPECT_FALSE(walk.Closed);
    }
}

TEST(SliceExtraction, SphereLayersAreOneLoopAndTorusLayersTwo) {
    struct Case {
        const char* shape;
        std::size_t loops;
    };
    for (const Case& c : {Case{"sphere", 1}, Case{"torus", 2}}) {
        TriangularMesh m = WeldedShape(c.shape);
        const std::vector<SliceData> slices = MeshSliceExtractor::Cut(m, Placement(), 0.05f);
        ASSERT_GT(slices.size(), 10u) << c.shape;
        for (const SliceData& s : slices) ExpectClosedLoops(s, c.loops, c.shape);
    }
}

TEST(SliceExtraction, LoopsRunAroundTheSolidOneWay) {
    // Seen from above every outline keeps the solid on the same side: the torus's outer rim and
    // the rim of its hole run in opposite senses, the sphere's loops all like the outer rim.
    TriangularMesh torus = WeldedShape("torus");
    const std::vector<SliceData> slices = MeshSliceExtractor::Cut(torus, Placement(), 0.1f);
    TriangularMesh sphere = WeldedShape("sphere");
    const std::vector<SliceData> sphereSlices = MeshSliceExtractor::Cut(sphere, Placement(), 0.1f);
    const float sense = ShadowArea(sphereSlices[2].LineSegmentMapping.begin()->second);
    ASSERT_NE(sense, 0.0f);
    for (const SliceData& s : slices) {
        ASSERT_EQ(s.LineSegmentMapping.size(), 2u);
        const float a = ShadowArea(s.LineSegmentMapping.at(1));
        const float b = ShadowArea(s.LineSegmentMapping.at(2));
        EXPECT_LT(a * b, 0.0f) << "at " << s.Height;
        const float outer = std::fabs(a) > std::fabs(b) ? a : b;
        EXPECT_GT(outer * sense, 0.0f) << "the outer rim runs like the sphere's loops";
    }
    // And each segment crossed with the outward normal points up.
    for (const SliceData& s : sphereSlices)
        for (const EdgeData& n : s.Nodes) {
            const glm::vec3 d = n.Next->Point - n.Point;
            EXPECT_GT(glm::cross(d, n.Point).y, 0.0f);
        }
}

TEST(SliceExtraction, AVertexOnTheLayerCountsAsAbove) {
    // The octahedron's equator lies exactly on the second layer: one loop through the four
    // equator corners, made by the lower triangles only.
    MeshData d = Octahedron();
    TriangularMesh m(d.vertices, d.indices);
    m.MergeVertices(0.01f);
    const std::vector<SliceData> slices = MeshSliceExtractor::Cut(m, Placement(), 0.999f);
    ASSERT_EQ(slices.size(), 3u);
    ASSERT_EQ(slices[1].Height, 0.0f);
    ExpectClosedLoops(slices[1], 1, "equator");
    EXPECT_EQ(slices[1].Nodes.size(), 4u);

    // One triangle alone: corner P on the plane, Q above, R below.
    const std::vector<glm::vec3> p = {{0, 0, 0}, {1, 1, 0}, {1, -1, 0}};
    const std::vector<std::uint32_t> idx = {0, 1, 2};
    TriangularMesh t(p, idx);
    MeshSliceExtractor::TriangleData data;
    const std::array<glm::vec3, 3> corners = {p[0], p[1], p[2]};
    ASSERT_TRUE(MeshSliceExtractor::CheckIntersection(0.0f, *t.Triangles[0], corners, data));
    // In winding order the outline enters the upper part on RP (at P) and leaves it on QR; PQ,
    // from the plane upwards, is not cut.
    EXPECT_EQ(data.Intersections[0].first, t.Triangles[0]->Edges[2]);
    EXPECT_EQ(data.Intersections[0].second, glm::vec3(0, 0, 0));
    EXPECT_EQ(data.Intersections[1].first, t.Triangles[0]->Edges[1]);
    EXPECT_EQ(data.Intersections[1].second, glm::vec3(1, 0, 0));
}

TEST(SliceExtraction, OpenAndNonManifoldMeshesAreCutWithoutHanging) {
    MeshData holed;
    SlicerShapes::Make("sphere", holed);
    // Drop a band of triangles around the middle: layers there cannot close.
    holed.indices.erase(holed.indices.begin() + static_cast<long>(holed.indices.size() / 2),
                        holed.indices.begin() + static_cast<long>(holed.indices.size() / 2 + 3 * 12));
    TriangularMesh m(holed.vertices, holed.indices);
    m.MergeVertices(0.01f);
    EXPECT_GT(m.Topology().OpenEdges, 0);
    const std::vector<SliceData> slices = MeshSliceExtractor::Cut(m, Placement(), 0.05f);
    int open = 0;
    LoopWalk walk;
    for (const SliceData& s : slices)
        for (const auto& [mark, start] : s.LineSegmentMapping) {
            WalkLoop(start, walk);
            if (!walk.Closed) ++open;
        }
    EXPECT_GT(open, 0);

    MeshData fin = Octahedron();
    fin.vertices.push_back({0.5f, 0.5f, 0.6f});
    fin.indices.insert(fin.indices.end(), {0, 4, 6, 6, 4, 1});
    TriangularMesh f(fin.vertices, fin.indices);
    f.MergeVertices(0.01f);
    EXPECT_GT(f.Topology().NonManifoldEdges, 0);
    for (const SliceData& s : MeshSliceExtractor::Cut(f, Placement(), 0.1f))
        for (const auto& [mark, start] : s.LineSegmentMapping) {
            WalkLoop(start, walk);
            EXPECT_LE(walk.Points.size(), s.Nodes.size());
        }
}

TEST(SliceExtraction, BadLayerHeightsAndFlatMeshesAreRefused) {
    TriangularMesh cube = WeldedShape("cube");
    for (float h : {0.0f, -0.1f, std::nanf(""), INFINITY}) {
        try {
            MeshSliceExtractor::Cut(cube, Placement(), h);
            ADD_FAILURE() << "accepted " << h;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "SliceHeight");
        }
    }
    // Far from the origin a tiny step does not move the height at all.
    EXPECT_THROW(MeshSliceExtractor::Cut(cube, Translated({0, 1e6f, 0}), 1e-4f), ArgumentOutOfRangeError);

    const std::vector<glm::vec3> flat = {{0, 0, 0}, {1, 0.001f, 0}, {0, 0, 1}};
    const std::vector<std::uint32_t> idx = {0, 1, 2};
    TriangularMesh f(flat, idx);
    try {
        MeshSliceExtractor::Cut(f, Placement(), 0.1f);
        ADD_FAILURE();
    } catch (const AssertionFailedError& e) {
        EXPECT_STREQ(e.what(), "lowestHeight < highestHeight");
    }
}

}  // namespace
}  // namespace vesk::test
