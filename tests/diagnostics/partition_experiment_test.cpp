// The screen-partition experiment: its made-up screen, the partition it times, its log and the
// pooled objects it gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/object_pool_group.h"
#include "diagnostics/blob_screen_partition_experiment.h"
#include "diagnostics/diagnostics_setup.h"
#include "platform/base/log.h"
#include "platform/base/random.h"

namespace vesk::test {
namespace {

/// Reaches an experiment's protected iteration the way the harness does.
struct Iterate : PerfExperiment {
    using PerfExperiment::PerfExperiment;
    static void Once(PerfExperiment& x) { (x.*(&Iterate::RunIteration))(); }
};

std::vector<SphereRect> RectsOf(BlobScreenPartitionExperiment& e) {
    e.SetUp();
    std::vector<SphereRect> out;
    for (const SphereRect& r : *e.Rects()) out.push_back(r);
    e.TearDown();
    return out;
}

TEST(PartitionExperimentTest, ElementsLieOnTheDiagonalInsideTheGridAndFollowTheSeed) {
    BlobScreenPartitionExperiment e(8, 0.0f, Rectangle({100, 50}, {400, 800}), 30, 20.0f, {8, 10}, 7);
    e.SetUp();
    EXPECT_EQ(e.InitialRect(), (IntRect{0, 0, 8, 10}));
    ASSERT_EQ(e.Rects()->Count(), 30);
    // The same draws as a generator of that seed makes, one per element.
    Random expected(7);
    const glm::vec2 pos(120.001f, 70.001f), size(400 - 40.002f, 800 - 40.002f);
    for (int i = 0; i < 30; ++i) {
        const SphereRect& r = (*e.Rects())[i];
        EXPECT_EQ(r.Element, i);
        const float v = expected.Value();
        EXPECT_FLOAT_EQ(r.Min.x, pos.x + v * size.x);
        EXPECT_FLOAT_EQ(r.Min.y, pos.y + v * size.y) << "both axes share the element's draw";
        EXPECT_EQ(r.Max, r.Min + glm::vec2(20.0f));
        EXPECT_NE(e.Grid()->GetCellAtPos(r.Min), nullptr);
        EXPECT_NE(e.Grid()->GetCellAtPos(r.Max), nullptr);
    }
    e.TearDown();
    EXPECT_EQ(e.Rects(), nullptr);

    BlobScreenPartitionExperiment again(8, 0.0f, Rectangle({100, 50}, {400, 800}), 30, 20.0f, {8, 10}, 7);
    BlobScreenPartitionExperiment other(8, 0.0f, Rectangle({100, 50}, {400, 800}), 30, 20.0f, {8, 10}, 8);
    const auto a = RectsOf(again), b = RectsOf(again), c = RectsOf(other);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].Min, b[i].Min) << "set-up reseeds: run " << i;
    EXPECT_NE(a.front().Min, c.front().Min);
}

TEST(PartitionExperimentTest, ARunTimesThePartitionLogsItsAreasAndGivesEverythingBack) {
    auto& pools = ObjectPoolGroup::Instance();
    const int grids = pools.GetPool<IntScreenGrid>().LentCount();
    const int shared = pools.GetPool<SharedSphereRects>().LentCount();
    const int rectLists = pools.GetPool<SphereRectList>().LentCount();
    const int areaLists = pools.GetPool<PooledList<BlobScreenPartitioner::Area>>().LentCount();

    BlobScreenPartitionExperiment e(4, 0.0f, Rectangle({0, 0}, {400, 400}), 40, 20.0f, {8, 8}, 1);
    // The areas of one iteration: they tile the grid, no more than allowed, each with elements
    // only where the diagonal passes.
    e.SetUp();
    Iterate::Once(e);
    Iterate::Once(e);  // a second iteration starts from an empty list
    const auto& areas = *e.Areas();
    ASSERT_GE(areas.Count(), 2);
    ASSERT_LE(areas.Count(), 4);
    std::vector<int> covered(64, 0);
    for (const auto& a : areas)
        for (int x = a.MinCell.x; x <= a.MaxCell.x; ++x)
            for (int y = a.MinCell.y; y <= a.MaxCell.y; ++y) ++covered[static_cast<std::size_t>(x * 8 + y)];
    for (int i = 0; i < 64; ++i) EXPECT_EQ(covered[static_cast<std::size_t>(i)], 1) << "cell " << i;
    e.TearDown();

    // Through the harness: the timings, then the areas of the last iteration, in the log.
    LogCapture log;
    Log::SetConsoleEnabled(false);
    e.Run(1, 2, 3);
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("Start of BlobScreenPartitionExperiment"));
    EXPECT_TRUE(log.Contains("Avg time for <b>3</b> passes of each 2 iterations"));
    // Seed 1 always cuts this screen the same way.
    EXPECT_TRUE(
        log.Contains("Areas: 4 (cells, elements): [0,0..1,7 12] [2,0..2,7 8] [3,0..4,7 10] [5,0..7,7 13]"))
        << log.Text();
    EXPECT_LT(log.Text().find("Areas: "), log.Text().find("End of BlobScreenPartitionExperiment"));

    EXPECT_EQ(pools.GetPool<IntScreenGrid>().LentCount(), grids);
    EXPECT_EQ(pools.GetPool<SharedSphereRects>().LentCount(), shared);
    EXPECT_EQ(pools.GetPool<SphereRectList>().LentCount(), rectLists);
    EXPECT_EQ(pools.GetPool<PooledList<BlobScreenPartitioner::Area>>().LentCount(), areaLists);
}

}  // namespace
}  // namespace vesk::test
