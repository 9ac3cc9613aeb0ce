/*
 * Checks random picks, list edits, geometry, mesh building, smoothing and interpolation against
 * values worked out by hand. Most cases are plain calls with literal input, so a failure points at
 * one formula or one boundary rule. The random helpers are instead drawn many times and held to
 * their range, since their exact results are not fixed. Empty lists, flat triangles, zero-length
 * segments and zero steps appear beside the normal input because they need an answer of their own.
 * The only state shared beyond a test is the pointer-over-UI hook, which the last test sets and
 * clears again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "core/extensions.h"
#include "core/game_utils.h"
#include "core/geom_utils.h"
#include "core/math_utils.h"
#include "core/mesh_utils.h"
#include "core/pooled_list.h"
#include "core/vesk_extension.h"
#include "platform/base/errors.h"

namespace vesk {
namespace {

TEST(Extensions, RandomElementIsNoneForEmptyCollectionsAndAMemberOtherwise) {
    // The "none" result follows the element type: an empty optional for plain values, a null
    // pointer for lists of pointers.
    EXPECT_EQ(Extensions::RandomElement(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(Extensions::RandomElement(PooledList<int*>{}), nullptr);
    EXPECT_EQ(VeskExtension::RandomElement(std::vector<float>{}), std::nullopt);

    int a = 1, b = 2;
    PooledList<int*> ptrs;
    ptrs.Add(&a);
    ptrs.Add(&b);
    const std::array<int, 3> values{4, 5, 6};
    bool sawA = false, sawB = false;
    // If both pointers are equally likely, 200 draws miss one of them with a chance of 2 in 2^200,
    // so the final check does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        int* p = Extensions::RandomElement(ptrs);
        sawA |= p == &a;
        sawB |= p == &b;
        const std::optional<int> v = Extensions::RandomElement(values);
        ASSERT_TRUE(v.has_value());
        EXPECT_TRUE(*v >= 4 && *v <= 6);
    }
    EXPECT_TRUE(sawA && sawB);
}

TEST(Extensions, ListHelpers) {
    std::vector<int> v{1, 2, 3, 4};
    // The index wraps around the size: 6 mod 4 is 2, and v[2] is 3.
    EXPECT_EQ(Extensions::CircularGet(v, 6), 3);
    EXPECT_EQ(Extensions::Back(v), 4);
    // The last element overwrites slot 0 and the list shrinks by one, so removal costs no shifting
    // but gives up the order.
    Extensions::MoveLastToIndexAndPopBack(v, 0);
    EXPECT_EQ(v, (std::vector<int>{4, 2, 3}));
    EXPECT_EQ(Extensions::PopFront(v), 4);
    EXPECT_EQ(Extensions::PopBack(v), 3);
    // Swapping an index with itself must leave the element intact.
    Extensions::Swap(v, 0, 0);
    EXPECT_EQ(v, (std::vector<int>{2}));

    std::vector<int> empty;
    EXPECT_THROW(Extensions::CircularGet(empty, 0), IndexOutOfRangeError);
    EXPECT_THROW(Extensions::Back(empty), IndexOutOfRangeError);
    EXPECT_THROW(Extensions::PopFront(empty), IndexOutOfRangeError);
    // One element is left in v here, so 1 is the first index past the end.
    EXPECT_THROW(Extensions::MoveLastToIndexAndPopBack(v, 1), IndexOutOfRangeError);

    PooledList<int> pl;
    pl.Add(7);
    pl.Add(8);
    Extensions::CircularGet(pl, 3) = 9;  // a reference into the list
    EXPECT_EQ(pl[1], 9);
}

TEST(GeomUtils, ProjectPointToLineSegment) {
    struct Case {
        glm::vec3 point;
        float proj, clamped, dist;
    };
    const glm::vec3 start(0, 0, 0), end(10, 0, 0);
    // Positions are measured along the segment from its start. For (12, 3, 0) the raw value 12
    // passes the end at 10, so the distance runs from (10, 0, 0) and is sqrt(2*2 + 3*3).
    for (const Case& c :
         {Case{{12, 3, 0}, 12, 10, std::sqrt(13.0f)}, Case{{-3, 4, 0}, -3, 0, 5}, Case{{4, 0, 2}, 4, 4, 2}}) {
        // No case expects -1, so an output that is never written shows up as a failure.
        float proj = -1, clamped = -1, dist = -1;
        GeomUtils::ProjectPointToLineSegment(start, end, c.point, proj, clamped, dist);
        EXPECT_FLOAT_EQ(proj, c.proj);
        EXPECT_FLOAT_EQ(clamped, c.clamped);
        EXPECT_FLOAT_EQ(dist, c.dist);
    }
    float proj, clamped, dist;
    GeomUtils::ProjectPointToLineSegment(start, start, {3, 4, 0}, proj, clamped, dist);
    EXPECT_EQ(proj, 0);  // a zero-length segment gives numbers, not NaN
    EXPECT_FLOAT_EQ(dist, 5);
}

TEST(GeomUtils, TriangleAreasAndRandomPointsStayInside) {
    EXPECT_FLOAT_EQ(GeomUtils::AreaOfTriangle({0, 0, 0}, {3, 0, 0}, {0, 0, 4}), 6);
    // NaN compares unequal to everything, so this exact comparison with 0 rejects it too.
    EXPECT_EQ(GeomUtils::AreaOfTriangle({0, 0, 0}, {1, 0, 0}, {1e6f, 0, 0}), 0);  // flat, not NaN

    // A 10 x 2 quad: most points must fall in the larger part, all inside the rectangle.
    const glm::vec3 q0(0, 0, 0), q1(10, 0, 0), q2(10, 0, 2), q3(0, 0, 2);
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 p = GeomUtils::RandomPointOnQuad(q0, q1, q2, q3);
        // x and z get a small tolerance for rounding in the blend of corners. y is compared
        // exactly because the four corners have y = 0.
        ASSERT_TRUE(p.x >= -1e-4f && p.x <= 10.0001f && p.z >= -1e-4f && p.z <= 2.0001f && p.y == 0)
            << p.x << "," << p.z;
    }
    for (int i = 0; i < 100; ++i) {
        const float r = GeomUtils::RandomInRange(2, 3);
        // The ranges are half open: the lower bound may be returned, the upper one may not.
        ASSERT_TRUE(r >= 2 && r < 3);
        const glm::vec3 p = GeomUtils::RandomPos({0, 5, -1}, {1, 6, 0});
        ASSERT_TRUE(p.x >= 0 && p.x < 1 && p.y >= 5 && p.y < 6 && p.z >= -1 && p.z < 0);
    }
}

TEST(GeomUtils, CertainlyOutsideOnlyWhenWhollyBehindAPlane) {
    // A plane keeps its normal in xyz and its offset in w, and a point is inside when dot(normal,
    // point) + w is at least 0. For z = 12 the second plane gives -12 + 10 = -2.
    const std::array<glm::vec4, 2> planes{glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, -1, 10)};  // x >= 0, z <= 10
    struct Case {
        glm::vec3 center;
        float radius;
        bool outside;
    };
    // A sphere is outside only when its signed distance to some plane is below minus its radius.
    // With radius 1, x = -0.5 still reaches over the plane, while x = -2 does not.
    for (const Case& c : {Case{{5, 0, 5}, 1, false}, Case{{-0.5f, 0, 5}, 1, false}, Case{{-2, 0, 5}, 1, true},
                          Case{{5, 0, 12}, 1, true}, Case{{5, 0, 10.5f}, 1, false}})
        EXPECT_EQ(GeomUtils::CertainlyOutside(planes, c.center, c.radius), c.outside)
            << c.center.x << "," << c.center.z;
}

TEST(MeshUtils, UnitCircleLayout) {
    // Four segments need six vertices: the centre, four rim points, and the first rim point again
    // at the end.
    MeshData m = MeshUtils::CreateUnitCircle(4);
    ASSERT_EQ(m.VertexCount(), 6);
    // The triangles form a fan around vertex 0, with the later rim vertex named first, and this
    // order decides which side faces front.
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4}));
    EXPECT_EQ(m.uv[0], glm::vec2(0.5f, 0.5f));
    EXPECT_NEAR(m.vertices[2].z, 1, 1e-6);                              // 90 degrees
    EXPECT_NEAR(glm::distance(m.vertices[5], m.vertices[1]), 0, 1e-6);  // the rim closes
    // Vertex 3 lies at 180 degrees, the far left of the rim, which maps to u = 0.
    EXPECT_NEAR(m.uv[3].x, 0, 1e-6);
    EXPECT_THROW(MeshUtils::CreateUnitCircle(0), ArgumentOutOfRangeError);

    MeshUtils::CreateUnitCircle(3, m);  // refills, replacing the old data
    EXPECT_EQ(m.VertexCount(), 5);
    EXPECT_EQ(m.TriangleCount(), 3);
}

TEST(GameUtils, ConvergenceInFixedSteps) {
    EXPECT_FLOAT_EQ(GameUtils::Converge(0, 10, 0.25f), 2.5f);
    // The rate is limited to 0..1, so 3 lands on the target without overshoot and -1 does not
    // move.
    EXPECT_FLOAT_EQ(GameUtils::Converge(0, 10, 3), 10);
    EXPECT_FLOAT_EQ(GameUtils::Converge(0, 10, -1), 0);
    // 0.25 s in steps of 0.1 at speed 2: two steps of rate 0.2, then the 0.05 s rest at rate 0.1.
    const float expected =
        GameUtils::Converge(GameUtils::Converge(GameUtils::Converge(0, 10, 0.2f), 10, 0.2f), 10, 0.1f);
    // The distance left shrinks by 0.8 * 0.8 * 0.9 = 0.576, so the value is about 4.24. One step
    // over the whole time would give 5.
    EXPECT_NEAR(GameUtils::ConvergeWithFixedSteps(0, 10, 0.1f, 0.25f, 2), expected, 1e-5);
    const glm::vec3 v =
        GameUtils::ConvergeWithFixedSteps(glm::vec3(0), glm::vec3(10, 0, -10), 0.1f, 0.25f, 2);
    EXPECT_NEAR(v.x, expected, 1e-5);
    EXPECT_NEAR(v.z, -expected, 1e-5);
    EXPECT_FLOAT_EQ(GameUtils::ConvergeWithFixedSteps(0, 10, 0, 0.25f, 2),
                    5);  // no step: once over the whole time
}

TEST(MathAndExtensions, InterpolationAndRemap) {
    EXPECT_EQ(MathUtils::Lerp(glm::vec3(0), glm::vec3(10, 20, 30), 1.5f),
              glm::vec3(15, 30, 45));  // unclamped
    // The corners are passed as (0,0), (1,0), (0,1), (1,1). The first weight moves along x and the
    // second along y.
    EXPECT_EQ(MathUtils::BiLerp(glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(1, 1, 0),
                                {0.5f, 0.25f}),
              glm::vec3(0.5f, 0.25f, 0));
    EXPECT_FLOAT_EQ(VeskExtension::Remap(15, 10, 20, 0, 100), 50);
    // The input lies two range lengths above 10, and the result is extrapolated to 200 instead of
    // stopping at 100.
    EXPECT_FLOAT_EQ(VeskExtension::Remap(30, 10, 20, 0, 100), 200);
    // The curve is quadratic: at 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 and y
    // is 0.5 * 2.
    EXPECT_EQ(VeskExtension::GetPointOnBezier(glm::vec3(0), glm::vec3(1, 2, 0), glm::vec3(2, 0, 0), 0.5f),
              glm::vec3(1, 1, 0));
    EXPECT_EQ(VeskExtension::ChangeA({0.1f, 0.2f, 0.3f, 1}, 0.5f), glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_FALSE(VeskExtension::IsPointerOverUIElement());
    VeskExtension::SetPointerOverUIHook([] { return true; });
    EXPECT_TRUE(VeskExtension::IsPointerOverUIElement());
    // The hook would outlast this test, so it is taken out again for whatever runs next in the
    // process.
    VeskExtension::SetPointerOverUIHook(nullptr);
}

}  // namespace
}  // namespace vesk
