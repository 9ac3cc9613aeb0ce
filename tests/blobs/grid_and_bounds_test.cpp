// Grid2d's rebuild and radius search, the bounding box and the pooled blob container.
#include <algorithm>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "blobs/blob_container.h"
#include "blobs/bounding_box.h"
#include "blobs/grid2d.h"
#include "core/object_pool_group.h"
#include "platform/base/alloc_counter.h"

namespace vesk::test {
namespace {

/// The ids behind the found objects, in the order found.
std::vector<int> Ids(PooledList<void*>* found) {
    // Works only for grids whose points were all added with pointers to int, as each object is
    // cast back and read.
    std::vector<int> out;
    for (int i = 0; i < found->Count(); ++i) out.push_back(*static_cast<const int*>((*found)[i]));
    return out;
}

// The points' extent is widened by 0.1 on each side, and the cell count is that extent over the
// cell size, rounded up. Points at x = 0 and 3 give an origin of -0.1, a width of 3.2 and 4 cells.
TEST(Grid2dTest, CoversTheAddedPointsWithAMargin) {
    struct Case {
        std::vector<glm::vec2> points;
        glm::vec2 origin, dim;
        glm::ivec2 cells;
    } cases[] = {
        {{}, {-0.1f, -0.1f}, {1.2f, 1.2f}, {2, 2}},  // nothing added: (0,0)-(1,1)
        {{{0, 0}, {3, 0}}, {-0.1f, -0.1f}, {3.2f, 0.2f}, {4, 1}},
        {{{-2, 5}}, {-2.1f, 4.9f}, {0.2f, 0.2f}, {1, 1}},
    };
    for (const Case& c : cases) {
        Grid2d g(1.0f);
        g.Init();
        for (const auto& p : c.points) g.Add(p, nullptr);
        g.Update();
        EXPECT_NEAR(g.Origin().x, c.origin.x, 1e-5f);
        EXPECT_NEAR(g.Origin().y, c.origin.y, 1e-5f);
        EXPECT_NEAR(g.Dim().x, c.dim.x, 1e-5f);
        EXPECT_NEAR(g.Dim().y, c.dim.y, 1e-5f);
        EXPECT_EQ(g.CellCount(), c.cells);
        g.Destroy();
    }
    Grid2d g(1.0f);
    g.Init();
    int a = 0, b = 1;
    // Cells are counted from the widened origin: x = 3 lies 3.1 from it and falls in column 3.
    g.Add({0, 0}, &a);
    g.Add({3, 0}, &b);
    g.Update();
    ASSERT_NE(g.CellAt(0, 0), nullptr);
    ASSERT_NE(g.CellAt(3, 0), nullptr);
    EXPECT_EQ(g.CellAt(1, 0), nullptr);  // only cells that receive a point get a list
    EXPECT_EQ((*g.CellAt(3, 0))[0].obj, &b);
}

// Ids 1 and 2 share a cell but lie 1.0 and 1.01 from the centre, so the search must test each
// point's own distance and not accept whole cells.
TEST(Grid2dTest, RadiusSearchIsInclusiveAndOrderedByCell) {
    Grid2d g(1.0f);
    g.Init();
    int ids[] = {0, 1, 2, 3, 4};
    g.Add({0.5f, 0.5f}, &ids[0]);   // the centre's own point
    g.Add({1.5f, 0.5f}, &ids[1]);   // exactly at the radius
    g.Add({1.51f, 0.5f}, &ids[2]);  // just beyond, same cell as the previous one
    g.Add({0.5f, 1.4f}, &ids[3]);   // next row, first column
    g.Add({2.5f, 2.5f}, &ids[4]);   // far
    g.Update();
    PooledList<void*>* found = g.GetElementsInRadius({0.5f, 0.5f}, 1.0f);
    // Column by column (x), then row (y): (0,0) then (0,1) then (1,0).
    EXPECT_EQ(Ids(found), (std::vector<int>{0, 3, 1}));
    // The result is lent from a pool and belongs to the caller, separately from the lists that
    // Destroy returns.
    ObjectPoolGroup::Release(found);
    g.Destroy();
}

TEST(Grid2dTest, AgreesWithABruteForceScanAndReusesItsStorage) {
    // The fixed seed gives the same points on each run, so a mismatch can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-20.0f, 20.0f);
    std::vector<glm::vec2> pts(400);
    for (auto& p : pts) p = {u(rng), u(rng)};
    std::vector<int> ids(pts.size());
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i);
    Grid2d g(1.5f);
    auto frame = [&](bool check) {
        g.Init();
        for (std::size_t i = 0; i < pts.size(); ++i) g.Add(pts[i], &ids[i]);
        g.Update();
        // Every seventh point serves as a search centre, 58 searches over the 400 points.
        for (std::size_t q = 0; q < pts.size(); q += 7) {
            PooledList<void*>* found = g.GetElementsInRadius(pts[q], 3.0f);
            if (check) {
                std::vector<int> got = Ids(found), want;
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    const glm::vec2 d = pts[i] - pts[q];
                    // Compares squared distances with 3 * 3 = 9, including equality, to match the
                    // grid's inclusive radius.
                    if (9.0f >= d.x * d.x + d.y * d.y) want.push_back(static_cast<int>(i));
                }
                // The grid answers in cell order and the scan in index order, so the results are
                // sorted before comparing.
                std::sort(got.begin(), got.end());
                EXPECT_EQ(got, want);
            }
            ObjectPoolGroup::Release(found);
        }
        g.Destroy();
    };
    frame(true);
    if (!AllocCounter::Active()) return;
    // One more frame runs before counting so that the pools are filled; checking is off because
    // its own vectors would allocate.
    frame(false);
    AllocScope scope;
    frame(false);
    EXPECT_EQ(scope.Delta(), 0u);  // every list came from the pools and went back
}

// Bad input must be left out rather than spread: a NaN or infinite coordinate in the bounds would
// spoil the origin and the cell count for every other point.
TEST(Grid2dTest, PointsWithoutAFinitePositionGetNoCellAndBadSearchesFindNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Grid2d g(1.0f);
    g.Init();
    int ids[] = {0, 1, 2, 3};
    g.Add({0, 0}, &ids[0]);
    g.Add({nan, 1}, &ids[1]);
    g.Add({inf, 0}, &ids[2]);
    g.Add({1, 1}, &ids[3]);
    g.Update();
    // The finite points span 0 to 1 on each axis, which the margin widens to 1.2 and so to 2
    // cells.
    EXPECT_EQ(g.CellCount(), glm::ivec2(2, 2));  // the bounds of the two real points only
    PooledList<void*>* found = g.GetElementsInRadius({0.5f, 0.5f}, 100.0f);
    EXPECT_EQ(Ids(found), (std::vector<int>{0, 3}));
    ObjectPoolGroup::Release(found);
    // Each case has one non-finite value in the centre or the radius. The search still returns a
    // list, an empty one, which the caller must release.
    for (const auto& [centre, radius] :
         {std::pair<glm::vec2, float>{{nan, 0}, 1.0f}, {{0, inf}, 1.0f}, {{0, 0}, nan}, {{0, 0}, inf}}) {
        found = g.GetElementsInRadius(centre, radius);
        EXPECT_EQ(found->Count(), 0);
        ObjectPoolGroup::Release(found);
    }
    g.Destroy();
}

// Init and Update both have to return what an earlier build borrowed. The lent counts are compared
// with readings taken first, because the pools are shared between tests.
TEST(Grid2dTest, ASkippedDestroyOrASecondRebuildKeepsNoListLent) {
    auto& cells = ObjectPoolGroup::Instance().GetPool<Grid2d::Cell>();
    auto& arrays = ObjectPoolGroup::Instance().GetPool<Pooled2dArray<Grid2d::Cell*>>();
    const int cellsLent = cells.LentCount(), arraysLent = arrays.LentCount();
    Grid2d g(1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        g.Init();  // the previous frame never called Destroy
        g.Add({0, 0}, nullptr);
        g.Add({5, 5}, nullptr);
        g.Update();
        g.Update();                                   // built twice in one frame
        // The points fall in two different cells, and the element list comes from the same pool as
        // the cell lists, which makes three. A build that kept its predecessor's lists would raise
        // the count.
        EXPECT_EQ(cells.LentCount(), cellsLent + 3);  // two cells and the element list
        EXPECT_EQ(arrays.LentCount(), arraysLent + 1);
    }
    g.Destroy();
    EXPECT_EQ(cells.LentCount(), cellsLent);
    EXPECT_EQ(arrays.LentCount(), arraysLent);
}

// A sphere of radius 1 reaches 1.4142135 * 1.01 = 1.4283557 from its centre on each axis. With
// radius 0.5 the reach is about 0.714, so a centre at x = 10 moves the maximum to about 10.714.
TEST(BoundingBoxTest, SpheresGrowTheBoxByRootTwoTimesTheRadius) {
    BoundingBox b;
    // The empty box is inverted, so the first sphere or point sets both ends.
    EXPECT_GT(b.Min().x, b.Max().x);  // empty after Reset
    b.AddSphere(Sphere({0, 0, 0}, 1.0f, glm::vec4(1)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.Min()[i], -1.4283557f, 1e-6f);
        EXPECT_NEAR(b.Max()[i], 1.4283557f, 1e-6f);
    }
    b.AddSphere(Sphere({10, -2, 0}, 0.5f, glm::vec4(1)));
    EXPECT_NEAR(b.Max().x, 10.0f + 1.4142135f * 0.5f * 1.01f, 1e-5f);
    EXPECT_NEAR(b.Min().y, -2.0f - 1.4142135f * 0.5f * 1.01f, 1e-5f);
    b.Reset();
    // A point is taken without any margin, so the box shrinks to that single position.
    b.RelaxWithPoint({1, 2, 3});
    EXPECT_EQ(b.Min(), glm::vec3(1, 2, 3));
    EXPECT_EQ(b.Max(), glm::vec3(1, 2, 3));
}

TEST(BlobContainerTest, TakesItsListFromThePoolAndGivesItBackEmpty) {
    BlobContainer* c = ObjectPoolGroup::Allocate<BlobContainer>();
    ASSERT_NE(c->Spheres(), nullptr);
    c->Spheres()->Add(Sphere({1, 2, 3}, 0.5f, glm::vec4(1, 0, 0, 1)));
    // The list's address is kept because the container drops its pointer on release. The checks
    // below read both objects after they went back, which relies on the pool keeping them alive.
    PooledList<Sphere>* list = c->Spheres();
    ObjectPoolGroup::Release(c);
    EXPECT_EQ(c->Spheres(), nullptr);
    EXPECT_EQ(list->Count(), 0);
    BlobContainer* again = ObjectPoolGroup::Allocate<BlobContainer>();
    EXPECT_EQ(again->Spheres()->Count(), 0);
    ObjectPoolGroup::Release(again);
}

}  // namespace
}  // namespace vesk::test
