#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <glm/geometric.hpp>

#include "mesh/mesh_slice_extractor.h"
#include "mesh/printer3d.h"
#include "mesh_fixtures.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace vesk::test {
namespace {

using Slices = std::shared_ptr<const std::vector<SliceData>>;

Slices CutOf(const TriangularMesh& m, float height) {
    return std::make_shared<const std::vector<SliceData>>(
        MeshSliceExtractor::Cut(m, MeshSliceExtractor::Placement(), height));
}

/// Steps until the print is done; false if it is still going after `maxSteps`.
bool RunToEnd(Printer3d& p, int maxSteps, float dt = 1.0f / 30) {
    for (int i = 0; i < maxSteps && p.Printing(); ++i) p.Step(dt);
    return !p.Printing();
}

bool PathPasses(const std::vector<glm::vec3>& path, const glm::vec3& q) {
    for (const glm::vec3& p : path)
        if (glm::distance(p, q) < 0.002f) return true;
    return false;
}

TEST(Printer3d, PrintsEveryLoopOfEveryLayerAndEnds) {
    TriangularMesh torus = WeldedShape("torus");
    Slices cut = CutOf(torus, 0.2f);
    Printer3d p;
    p.HorizontalSpeed = 4;
    p.VerticalSpeed = 4;
    p.Print(cut);
    ASSERT_TRUE(RunToEnd(p, 200000));
    EXPECT_EQ(p.CurrentSliceIndex(), static_cast<int>(cut->size()));
    for (const SliceData& s : *cut)
        for (const EdgeData& n : s.Nodes)
            EXPECT_TRUE(PathPasses(p.DebugPoints(), n.Point)) << "layer " << s.Height;
    // The head ends on the last layer.
    EXPECT_NEAR(p.HeadPosition().y, cut->back().Height, 1e-4f);
}

TEST(Printer3d, MovesAtMostItsSpeedPerStep) {
    TriangularMesh cube = WeldedShape("cube");
    Slices cut = CutOf(cube, 0.25f);
    Printer3d p;
    p.HorizontalSpeed = 0.5f;
    p.VerticalSpeed = 0.5f;
    p.Print(cut);
    glm::vec3 last = p.HeadPosition();
    for (int i = 0; i < 3000 && p.Printing(); ++i) {
        p.Step(0.1f);
        const glm::vec3 now = p.HeadPosition();
        // Arriving counts within 0.001 of a point, so a step may jump that much further.
        EXPECT_LE(glm::distance(last, now), 0.05f + 0.0011f);
        last = now;
    }
}

TEST(Printer3d, OpenChainsEndAtTheirLastPoint) {
    MeshData holed;
    SlicerShapes::Make("sphere", holed);
    holed.indices.erase(holed.indices.begin() + static_cast<long>(holed.indices.size() / 2),
                        holed.indices.begin() + static_cast<long>(holed.indices.size() / 2 + 3 * 12));
    TriangularMesh m(holed.vertices, holed.indices);
    m.MergeVertices(0.01f);
    Printer3d p;
    p.HorizontalSpeed = 5;
    p.VerticalSpeed = 5;
    Slices cut = CutOf(m, 0.1f);
    p.Print(cut);
    EXPECT_TRUE(RunToEnd(p, 200000)) << "a chain that does not close must not hold the print";
    // An open chain is traced from its first point, so all of it is printed.
    for (const SliceData& s : *cut)
        for (const EdgeData& n : s.Nodes)
            EXPECT_TRUE(PathPasses(p.DebugPoints(), n.Point)) << "layer " << s.Height;
}

TEST(Printer3d, AnOpenChainIsTracedWholeFromItsFirstPoint) {
    // One layer with the chain A -> B -> C -> D; the head starts next to C.
    auto slices = std::make_shared<std::vector<SliceData>>();
    SliceData& s = slices->emplace_back();
    const glm::vec3 pts[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    for (const glm::vec3& q : pts) s.Nodes.emplace_back().Point = q;
    for (std::size_t i = 0; i < 4; ++i) {
        s.Nodes[i].Mark = 1;
        if (i > 0) s.Nodes[i].Prev = &s.Nodes[i - 1];
        if (i < 3) s.Nodes[i].Next = &s.Nodes[i + 1];
    }
    s.LineSegmentMapping[1] = &s.Nodes[0];
    Engine engine;
    Entity& head = engine.ActiveScene().CreateEntity("head");
    head.GetTransform().SetPosition({2.1f, 0, 0});
    Printer3d p;
    p.PrintHead = &head;
    p.HorizontalSpeed = 2;
    p.Print(slices);
    p.Step(0);  // on the layer already: picks the chain
    ASSERT_TRUE(RunToEnd(p, 1000));
    for (const glm::vec3& q : pts) EXPECT_TRUE(PathPasses(p.DebugPoints(), q)) << q.x;
}

TEST(Printer3d, TakesTheNearestLoopOfTheLayerFirst) {
    TriangularMesh torus = WeldedShape("torus");
    Slices cut = CutOf(torus, 0.1f);
    const SliceData& layer = cut->front();
    // The loop marked 1 or 2 that lies farther from the axis is the outer rim.
    const glm::vec3 p1 = layer.LineSegmentMapping.at(1)->Point;
    const std::int32_t outer = glm::length(glm::vec2(p1.x, p1.z)) > 1 ? 1 : 2;
    Engine engine;
    Entity& head = engine.ActiveScene().CreateEntity("head");
    struct Case {
        glm::vec3 start;
        std::int32_t mark;
    };
    for (const Case& c : {Case{{3, layer.Height, 0}, outer}, Case{{0, layer.Height, 0}, 3 - outer}}) {
        head.GetTransform().SetPosition(c.start);
        Printer3d p;
        p.PrintHead = &head;
        p.Print(cut);
        p.Step(0.01f);
        EXPECT_EQ(p.CurrentMarkId(), c.mark) << c.start.x;
    }
}

TEST(Printer3d, ClosestPointIsTheFirstOfTheNearestAndWalksEndOnBadLinks) {
    EdgeData a, b, c;
    a.Point = {0, 0, 0};
    b.Point = {1, 0, 0};
    c.Point = {1, 0, 0};
    a.Next = &b;
    b.Next = &c;
    c.Next = &a;
    auto [d, p] = Printer3d::FindClosestEdgeData({1, 0, 0.5f}, &a);
    EXPECT_EQ(p, &b);
    EXPECT_FLOAT_EQ(d, 0.5f);
    // A link back into the middle of the walk (a -> b -> c -> b) still ends.
    c.Next = &b;
    EXPECT_EQ(Printer3d::FindClosestEdgeData({0, 0, 0}, &a).second, &a);
    auto none = Printer3d::FindClosestEdgeData({0, 0, 0}, nullptr);
    EXPECT_EQ(none.second, nullptr);
    EXPECT_EQ(none.first, std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace vesk::test
