// The screen grid and partitioner, the atlas packing, the region meshes and the values handed to
// the shaders: worked cases and the invariants (areas tile the grid; regions never overlap and
// stay inside the target).
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "blobrender/blob_region_meshes.h"
#include "blobrender/blob_screen_partitioner.h"
#include "blobrender/blob_shader_contract.h"
#include "blobrender/blob_utils.h"
#include "blobrender/matrix_position.h"
#include "blobrender/resolution_adjustment.h"
#include "blobrender/screen_atlas_generator.h"
#include "blobrender/sphere_footprint.h"
#include "blobs/blob_container.h"
#include "core/object_pool_group.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"

namespace vesk::test {
namespace {

using Area = BlobScreenPartitioner::Area;

/// A grid of w × h unit cells with rectangles given in cells (inclusive), plus the shared list.
struct GridCase {
    IntScreenGrid* grid = nullptr;
    SharedSphereRects* rects = nullptr;
    // Each cell pair becomes a rectangle whose corners lie strictly inside its first and last
    // cell. The pair (0,0) to (2,2), for example, becomes (0.25, 0.25) to (2.75, 2.75), so
    // rounding at a cell border cannot move it into a neighbouring cell.
    GridCase(int w, int h, const std::vector<std::pair<glm::ivec2, glm::ivec2>>& cells) {
        grid = ObjectPoolGroup::Allocate<IntScreenGrid>();
        grid->Init({0, 0}, {static_cast<float>(w), static_cast<float>(h), 0}, {w, h});
        rects = ObjectPoolGroup::Allocate<SharedSphereRects>();
        rects->Init();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const glm::vec2 mn = glm::vec2(cells[i].first) + 0.25f, mx = glm::vec2(cells[i].second) + 0.75f;
            // The list position, the rectangle's own index and the id stored in the grid are all
            // i, so an id found in a cell leads straight to its rectangle.
            rects->Data()->Add(SphereRect{mn, mx, static_cast<int>(i)});
            grid->AddElement(mn, mx, static_cast<int>(i));
        }
    }
    ~GridCase() { ObjectPoolGroup::Release(grid); }
    std::vector<Area> Partition(int maxAreas, float minScore) {
        auto* areas = ObjectPoolGroup::Allocate<PooledList<Area>>();
        // The start rectangle is given as the first cell and the grid's dimensions, while the
        // resulting areas hold inclusive cells: a 10 × 10 grid left uncut ends at cell (9, 9).
        BlobScreenPartitioner::Partition(*grid, {0, 0, grid->Dim().x, grid->Dim().y}, rects, areas, maxAreas,
                                         minScore);
        // The areas are copied out before the pooled list goes back, since its storage must not be
        // read after the release.
        std::vector<Area> out(areas->Data(), areas->Data() + areas->Count());
        ObjectPoolGroup::Release(areas);
        return out;
    }
};

TEST(PartitionerTest, TheWorkedCutsAndLimits) {
    {
        // Two 3 × 3 squares in opposite corners. Uncut, 18 filled cells times 2 elements cost 36;
        // cut between the squares, each side costs 9 × 1, so the cut saves 36 - 18 = 18.
        GridCase g(10, 10, {{{0, 0}, {2, 2}}, {{7, 7}, {9, 9}}});
        const auto areas = g.Partition(2, 0);
        ASSERT_EQ(areas.size(), 2u);  // x cut after column 2 (score 18; later x cuts tie and lose)
        EXPECT_EQ(areas[0].MinCell, glm::ivec2(0, 0));
        // The square ends at row 2, but the area runs to row 9: a cut divides the whole rectangle
        // and the parts are not shrunk to their filled cells, which is what lets the areas tile
        // the grid.
        EXPECT_EQ(areas[0].MaxCell, glm::ivec2(2, 9));
        EXPECT_EQ(areas[1].MinCell, glm::ivec2(3, 0));
        EXPECT_EQ(areas[1].MaxCell, glm::ivec2(9, 9));
        EXPECT_EQ(areas[0].ElementCount, 1);
        EXPECT_EQ(areas[1].ElementCount, 1);
    }
    // A limit of 0 acts like a limit of 1: the whole grid comes back as one uncut area with score
    // 0, never an empty list.
    for (int maxAreas : {0, 1}) {
        GridCase g(10, 10, {{{0, 0}, {2, 2}}, {{7, 7}, {9, 9}}});
        const auto areas = g.Partition(maxAreas, 0);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0].MaxCell, glm::ivec2(9, 9));
        EXPECT_EQ(areas[0].ElementCount, 2);
        EXPECT_EQ(areas[0].Score, 0.0f);
    }
    {
        GridCase g(1, 1, {{{0, 0}, {0, 0}}});
        // The least score of -100 rules out the score as the reason for the single area.
        EXPECT_EQ(g.Partition(10, -100).size(), 1u);  // a 1 × 1 rectangle has no cut positions
    }
    {
        // A cut that only equals the least score is not taken.
        GridCase g(10, 10, {{{0, 0}, {2, 2}}, {{7, 7}, {9, 9}}});
        EXPECT_EQ(g.Partition(2, 18).size(), 1u);
    }
    {
        // Symmetric along the diagonal: x and y cuts score the same, the x cut wins.
        GridCase g(4, 4, {{{0, 0}, {0, 0}}, {{3, 3}, {3, 3}}});
        // One cell in each corner. Either cut saves 2 × 2 - (1 + 1) = 2. The x cut leaves column 0
        // at full height, ending at (0, 3), where a y cut would have ended at (3, 0).
        const auto areas = g.Partition(2, 0);
        ASSERT_EQ(areas.size(), 2u);
        EXPECT_EQ(areas[0].MaxCell.y, 3);
        EXPECT_EQ(areas[0].MaxCell.x, 0);
    }
}

TEST(PartitionerTest, ScoreIsTheSavingOfTheCut) {
    BlobScreenPartitioner::CutData c;
    c.Area0NonEmpty = 9;
    c.Area1NonEmpty = 9;
    c.Area0UniqueElementCount = 1;
    c.Area1UniqueElementCount = 1;
    // Filled cells of both sides times all elements, less each side's own cells times its own
    // elements: (9 + 9) × 2 - (9 × 1 + 9 × 1) = 18. The cutting count is not set yet, so this
    // relies on it starting at 0.
    EXPECT_FLOAT_EQ(BlobScreenPartitioner::Score(c), 18.0f);
    c.CuttingElementCount = 2;  // elements across the cut count on both sides
    // With two elements across the cut there are 4 in all and 3 on each side: 72 - 54, which again
    // makes 18.
    EXPECT_FLOAT_EQ(BlobScreenPartitioner::Score(c), 18 * 4 - (9 * 3 + 9 * 3));
}

TEST(PartitionerTest, AreasCoverTheGridWithoutOverlapAndHoldEveryElementOfTheirCells) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 40; ++trial) {
        const int w = 1 + static_cast<int>(rng() % 12), h = 1 + static_cast<int>(rng() % 12);
        std::vector<std::pair<glm::ivec2, glm::ivec2>> cells;
        // From 0 to 8 rectangles. With none, the areas must still cover every cell.
        const int n = static_cast<int>(rng() % 9);
        for (int i = 0; i < n; ++i) {
            glm::ivec2 a(static_cast<int>(rng() % static_cast<unsigned>(w)),
                         static_cast<int>(rng() % static_cast<unsigned>(h)));
            // The two corners are drawn independently and then ordered by min and max, so a
            // rectangle may be a single cell or the whole grid.
            glm::ivec2 b(static_cast<int>(rng() % static_cast<unsigned>(w)),
                         static_cast<int>(rng() % static_cast<unsigned>(h)));
            cells.push_back({glm::min(a, b), glm::max(a, b)});
        }
        GridCase g(w, h, cells);
        const auto areas = g.Partition(2 + static_cast<int>(rng() % 10), 0);
        // How many areas hold each cell. The index x + y * w is private to this test; the grid
        // numbers its own cells column by column.
        std::vector<int> cover(static_cast<std::size_t>(w * h), 0);
        for (const Area& a : areas) {
            for (int x = a.MinCell.x; x <= a.MaxCell.x; ++x)
                for (int y = a.MinCell.y; y <= a.MaxCell.y; ++y) ++cover[static_cast<std::size_t>(x + y * w)];
            // The area's count is at least the number of distinct elements in its cells.
            std::vector<bool> seen(cells.size(), false);
            // Two inclusive cell ranges overlap when each one starts no later than the other ends,
            // on both axes.
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i].first.x <= a.MaxCell.x && cells[i].second.x >= a.MinCell.x &&
                    cells[i].first.y <= a.MaxCell.y && cells[i].second.y >= a.MinCell.y)
                    seen[i] = true;
            // The check is for equality. A rectangle lying across a cut counts in each area it
            // touches, so the counts of all areas may add up to more than the number of
            // rectangles.
            EXPECT_EQ(a.ElementCount, static_cast<int>(std::count(seen.begin(), seen.end(), true)));
        }
        // A 0 here would be a gap between areas and a 2 an overlap.
        for (int c : cover) ASSERT_EQ(c, 1) << "trial " << trial;
    }
}

TEST(ScreenGridTest, AddressesTruncateTowardsZeroAndCornersOutsideFail) {
    IntScreenGrid* g = ObjectPoolGroup::Allocate<IntScreenGrid>();
    // From (10, 10) to (20, 30) with 5 × 10 cells: 10 / 5 and 20 / 10 make cells of 2 × 2.
    g->Init({10, 10}, {20, 30, 5}, {5, 10});
    EXPECT_EQ(g->CellSize(), glm::vec2(2, 2));
    // (9 - 10) / 2 is -0.5, which the cast turns into 0 where a floor would give -1. A position
    // less than one cell outside the lower edge therefore still has a valid address.
    EXPECT_EQ(g->PosToAddress({9, 10}), glm::ivec2(0, 0));  // half a cell to the left: column 0
    // (15 - 10) / 2 = 2.5 gives column 2 and (29.9 - 10) / 2 = 9.95 gives row 9, the last one.
    EXPECT_EQ(g->PosToAddress({15, 29.9f}), glm::ivec2(2, 9));
    // Cells are stored column by column, so the x address is multiplied by the number of rows, 10.
    EXPECT_EQ(g->AddressToIndex(2, 3), 3 + 2 * 10);
    glm::vec2 mn, mx;
    // Both cell addresses are inclusive, so the upper corner is the far side of the last cell: 10
    // + (2 + 1) × 2 = 16 and 10 + (3 + 1) × 2 = 18.
    g->RectOfCell({1, 1}, {2, 3}, mn, mx);
    EXPECT_EQ(mn, glm::vec2(12, 12));
    EXPECT_EQ(mx, glm::vec2(16, 18));
    try {
        // x = 25 gives column 7 of 5. Only this upper corner is outside; the lower one is in cell
        // (0, 0).
        g->AddElement({11, 11}, {25, 11}, 0);
        FAIL() << "a corner outside the grid was accepted";
    } catch (const std::out_of_range& e) {
        // The message is the text of the failed condition, so rewording that condition also
        // changes what is expected here.
        EXPECT_EQ(std::string(e.what()), "maxX >= 0 && maxX < Dim.x");
    }
    // A cell stays null until it gets its first element. Cell (0, 0) held the lower corner of the
    // rejected rectangle, so this also shows that the failed call left it unfilled.
    EXPECT_EQ(g->GetCellAtAddress(0, 0), nullptr);
    // x from 11 to 13 covers columns 0 and 1 of row 0, so the element must also be found in the
    // second cell.
    g->AddElement({11, 11}, {13, 11}, 7);
    ASSERT_NE(g->GetCellAtAddress(1, 0), nullptr);
    EXPECT_EQ((*g->GetCellAtAddress(1, 0)->Elements)[0], 7);
    ObjectPoolGroup::Release(g);
}

// One pooled map for each source size. The caller puts the maps in a list, and ReleaseMaps on that
// list gives them back.
std::vector<ScreenMap*> Maps(const std::vector<glm::vec2>& sources) {
    std::vector<ScreenMap*> out;
    for (const glm::vec2& s : sources) {
        auto* m = ObjectPoolGroup::Allocate<ScreenMap>();
        m->Source = Rectangle({0, 0}, s);
        out.push_back(m);
    }
    return out;
}

TEST(AtlasTest, TheWorkedPlacements) {
    {
        auto* list = ObjectPoolGroup::Allocate<PooledList<ScreenMap*>>();
        for (ScreenMap* m : Maps({{400, 300}})) list->Add(m);
        // Packing starts at half the source size, so 400 × 300 becomes 200 × 150 even though the
        // full size would fit.
        ScreenAtlasGenerator::UpdateMap(*list, {1000, 800});
        EXPECT_EQ((*list)[0]->Destination, Rectangle({0, 0}, {200, 150}));
        ScreenAtlasGenerator::ReleaseMaps(list);

        auto* free = ObjectPoolGroup::Allocate<PooledList<Rectangle>>();
        free->Add(Rectangle({0, 0}, {1000, 800}));
        ScreenMap m;
        // The source's start of (5, 5) has no effect on the placement; only its size does.
        m.Source = Rectangle({5, 5}, {400, 300});
        ASSERT_TRUE(ScreenAtlasGenerator::AssignRegion(m, *free, 0.5f));
        ASSERT_EQ(free->Count(), 2);
        // The rest of the free rectangle is split in two with a gap of 2 pixels. Below the region
        // the strip keeps the full width and starts at 150 + 2, leaving 800 - 152 = 648.
        EXPECT_EQ((*free)[0], Rectangle({0, 152}, {1000, 648}));
        // Beside the region the strip is only as tall as the region: it starts at 200 + 2 and has
        // 1000 - 202 = 798 left.
        EXPECT_EQ((*free)[1], Rectangle({202, 0}, {798, 150}));
        ObjectPoolGroup::Release(free);
    }
    {
        // The map placed second fits at half the common scale only (equal heights are placed in
        // the order the list's sort leaves them).
        auto* list = ObjectPoolGroup::Allocate<PooledList<ScreenMap*>>();
        for (ScreenMap* m : Maps({{1000, 800}, {1000, 800}})) list->Add(m);
        // The first map takes 500 × 400 and leaves strips of 1000 × 398 and 498 × 400. The gap
        // makes both 2 pixels too small for the second map, which is therefore halved to 250 × 200
        // and goes into the lower strip.
        ScreenAtlasGenerator::UpdateMap(*list, {1000, 800});
        Rectangle a = (*list)[0]->Destination, b = (*list)[1]->Destination;
        if (a.Start.y > b.Start.y) std::swap(a, b);
        EXPECT_EQ(a, Rectangle({0, 0}, {500, 400}));
        EXPECT_EQ(b, Rectangle({0, 402}, {250, 200}));
        ScreenAtlasGenerator::ReleaseMaps(list);
    }
    {
        // Invisible groups keep their empty entry.
        auto* list = ObjectPoolGroup::Allocate<PooledList<ScreenMap*>>();
        list->Add(nullptr);
        for (ScreenMap* m : Maps({{100, 100}})) list->Add(m);
        ScreenAtlasGenerator::UpdateMap(*list, {320, 180});
        EXPECT_EQ((*list)[0], nullptr);
        EXPECT_EQ((*list)[1]->Destination.Dim, glm::vec2(50, 50));
        // The list still holds its null entry here, so the release has to cope with it as well.
        ScreenAtlasGenerator::ReleaseMaps(list);
    }
}

TEST(AtlasTest, PackedRegionsNeverOverlapAndStayInsideTheTarget) {
    std::mt19937 rng(5);
    for (int trial = 0; trial < 50; ++trial) {
        const glm::ivec2 dim(200 + static_cast<int>(rng() % 1000), 100 + static_cast<int>(rng() % 700));
        std::vector<glm::vec2> sources;
        const int n = 1 + static_cast<int>(rng() % 25);
        // Sources range from 1 pixel to the full target in each direction, and up to 25 of them
        // compete for room, so many have to shrink below the common scale.
        for (int i = 0; i < n; ++i)
            sources.push_back({1 + static_cast<float>(rng() % static_cast<unsigned>(dim.x)),
                               1 + static_cast<float>(rng() % static_cast<unsigned>(dim.y))});
        auto* list = ObjectPoolGroup::Allocate<PooledList<ScreenMap*>>();
        for (ScreenMap* m : Maps(sources)) list->Add(m);
        ScreenAtlasGenerator::UpdateMap(*list, dim);
        for (int i = 0; i < list->Count(); ++i) {
            const Rectangle& a = (*list)[i]->Destination;
            ASSERT_GT(a.Dim.x, 0);
            ASSERT_GE(a.Start.x, 0);
            ASSERT_GE(a.Start.y, 0);
            // The small allowance absorbs float rounding from the scaling.
            ASSERT_LE(a.Start.x + a.Dim.x, static_cast<float>(dim.x) + 1e-3f);
            ASSERT_LE(a.Start.y + a.Dim.y, static_cast<float>(dim.y) + 1e-3f);
            // Entry i is compared with source i, so UpdateMap must leave the caller's list in its
            // order, whatever order it places the maps in.
            ASSERT_LE(a.Dim.x, sources[static_cast<std::size_t>(i)].x * 0.5f + 1e-3f);
            for (int j = 0; j < i; ++j) {
                const Rectangle& b = (*list)[j]->Destination;
                // Two rectangles are apart when one ends before the other starts on at least one
                // axis; touching edges are allowed.
                const bool apart = a.Start.x + a.Dim.x <= b.Start.x || b.Start.x + b.Dim.x <= a.Start.x ||
                                   a.Start.y + a.Dim.y <= b.Start.y || b.Start.y + b.Dim.y <= a.Start.y;
                ASSERT_TRUE(apart) << "trial " << trial << ": regions " << i << " and " << j << " overlap";
            }
        }
        ScreenAtlasGenerator::ReleaseMaps(list);
    }
}

TEST(AtlasTest, ARegionThatFitsNowhereFailsWithItsScaledSize) {
    auto* free = ObjectPoolGroup::Allocate<PooledList<Rectangle>>();
    free->Add(Rectangle({0, 0}, {10, 10}));
    ScreenMap m;
    m.Source = Rectangle({0, 0}, {100, 100});
    // The scaled size of 50 × 50 exceeds the only free rectangle of 10 × 10. Having no room is an
    // ordinary result, returned as false.
    EXPECT_FALSE(ScreenAtlasGenerator::AssignRegion(m, *free, 0.5f));
    // An empty source is an error, not a lack of room. Its scaled height of 50 would not fit
    // either, yet the call must throw and not return false.
    m.Source = Rectangle({0, 0}, {0, 100});
    try {
        ScreenAtlasGenerator::AssignRegion(m, *free, 0.5f);
        FAIL();
    } catch (const AtlasPlacementError& e) {
        EXPECT_EQ(std::string(e.what()), "SourceDim (0, 50)");
    }
    ObjectPoolGroup::Release(free);
}

TEST(ContractTest, SphereVectorsRectanglesAndTheAtlasMapping) {
    // The fourth component is the inverse of the radius: 1 / 0.5 = 2.
    EXPECT_EQ(BlobShaderContract::SphereVector(Sphere({1, 2, 3}, 0.5f, glm::vec4(1))), glm::vec4(1, 2, 3, 2));
    const glm::vec4 src(0.25f, 0.5f, 0.5f, 0.25f), dst(0, 0, 0.25f, 0.125f);
    // Rectangles are start and size. The point's position relative to the source is (0.5 - 0.25) /
    // 0.5 = 0.5 and (0.625 - 0.5) / 0.25 = 0.5, and half of the destination's size is (0.125,
    // 0.0625).
    const glm::vec2 p = BlobShaderContract::SourceToAtlas({0.5f, 0.625f}, src, dst);
    EXPECT_FLOAT_EQ(p.x, 0.125f);
    EXPECT_FLOAT_EQ(p.y, 0.0625f);
    // Start and size in pixels are divided by the target's size: 80 / 320, 45 / 180, 160 / 320 and
    // 90 / 180.
    EXPECT_EQ(BlobShaderContract::RectData(Rectangle({80, 45}, {160, 90}), {320, 180}),
              glm::vec4(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(MatrixPosition(2, 3).GetHashCode(), 793);
    EXPECT_EQ(MatrixPosition(2, 3) + MatrixPosition(1, 1), MatrixPosition(3, 4));
}

TEST(ResolutionAdjustmentTest, ReportsOnlyWhenTheWindowIsSlowAfterTheWarmUp) {
    for (float fps : {30.0f, 45.0f}) {
        ResolutionAdjustment r;
        int firstReport = -1;
        // 300 frames last 10 s at 30 fps and about 6.7 s at 45 fps. Both exceed the roughly 4 s
        // needed for a report, so silence at 45 fps is not just a run cut short.
        for (int frame = 0; frame < 300 && firstReport < 0; ++frame) {
            bool slow = false;
            r.Update(1.0f / fps, slow);
            if (slow) firstReport = frame;
        }
        if (fps == 45.0f) {
            EXPECT_EQ(firstReport, -1);
        } else {
            // About 1 s of warm-up (30 frames) plus just over 3 s of samples (91 frames).
            EXPECT_NEAR(firstReport, 30 + 91, 2);
        }
    }
    ResolutionAdjustment r;
    r.Init(0.3f, 1);
    // The first reduction from 0.3 stops at 0.25, and the second stays there: 0.25 is the lower
    // limit.
    EXPECT_FLOAT_EQ(r.ReduceScale(), 0.25f);
    EXPECT_FLOAT_EQ(r.ReduceScale(), 0.25f);
}

class RegionMeshTest : public ::testing::Test {
protected:
    // The eye is at z = -10 looking along +z, so a sphere at the origin is 10 units ahead and
    // projects to the middle of the 320 × 180 screen, at x = 160.
    void SetUp() override {
        Screen::SetSize(320, 180);
        Entity& e = engine.ActiveScene().CreateEntity("camera");
        e.GetTransform().SetPosition({0, 0, -10});
        cam = &e.AddComponent<Camera>();
        cam->IsMain = true;
        container = ObjectPoolGroup::Allocate<BlobContainer>();
    }
    void TearDown() override { ObjectPoolGroup::Release(container); }
    Engine engine;
    Camera* cam = nullptr;
    BlobContainer* container = nullptr;
};

TEST_F(RegionMeshTest, SpheresOutsideTheViewOrClampedToAStripGiveNoRectangle) {
    container->Spheres()->Add(Sphere({0, 0, 0}, 1, glm::vec4(1)));
    container->Spheres()->Add(Sphere({0, 0, -50}, 1, glm::vec4(1)));  // behind the camera
    container->Spheres()->Add(Sphere({0, 0, 0}, 1, glm::vec4(1)));
    glm::vec2 mn, mx;
    SphereRectList* rects = nullptr;
    // The call allocates the list it hands back through rects, so each of the two calls here needs
    // its own release.
    BlobUtils::CalculateScreenSpaceRects3(*cam, *container, {320, 180}, 1, mn, mx, rects);
    ASSERT_EQ(rects->Count(), 2);
    EXPECT_EQ((*rects)[1].Element, 2);  // list positions and sphere indices differ
    EXPECT_LT(mn.x, 160);
    EXPECT_GT(mx.x, 160);
    ObjectPoolGroup::Release(rects);
    // Bounds of zero width clamp every rectangle to a strip: none is kept.
    BlobUtils::CalculateScreenSpaceRects3(*cam, *container, {0, 180}, 1, mn, mx, rects);
    EXPECT_EQ(rects->Count(), 0);
    ObjectPoolGroup::Release(rects);
}

TEST_F(RegionMeshTest, OneRegionOverTheNonEmptyCellsWithItsOwnSpheres) {
    auto* grid = ObjectPoolGroup::Allocate<IntScreenGrid>();
    grid->Init({0, 0}, {10, 10, 0}, {10, 10});
    // Columns 1 to 3 and rows 2 to 3 are 6 cells; at two triangles each they make the 12 triangles
    // expected below.
    grid->AddElement({1.5f, 2.5f}, {3.5f, 3.5f}, 1);  // 3 × 2 cells of sphere 1
    // 10 × 10 cells have 11 × 11 = 121 corners. Their positions do not matter here, because only
    // counts are checked.
    std::vector<glm::vec3> corners(121, glm::vec3(0.0f));
    const std::vector<glm::vec4> vecs{{0, 0, 0, 1}, {5, 5, 5, 2}}, colors{{1, 0, 0, 1}, {0, 1, 0, 1}};
    auto* flags = ObjectPoolGroup::Allocate<PooledList<bool>>();
    auto* tris = ObjectPoolGroup::Allocate<PooledList<std::uint32_t>>();
    RenderData* d = BlobRegionMeshes::CreateRenderDataForRegion(*grid, {0, 0}, {9, 9}, 2, corners, *flags,
                                                                *tris, {10, 10}, vecs, colors);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->SphereCount, 1);
    // The region's arrays are packed: sphere 1 of the input is entry 0 here, as sphere 0 touches
    // none of the region's cells.
    EXPECT_EQ((*d->SphereData)[0], vecs[1]);
    EXPECT_EQ((*d->ColorData)[0], colors[1]);
    EXPECT_EQ(d->Mesh->GetMesh()->Data().TriangleCount(), 12);
    // The mesh keeps every corner of the grid, not just those its 6 cells use.
    EXPECT_EQ(d->Mesh->GetMesh()->Data().VertexCount(), 121);
    d->Release();
    // No cell from (5, 5) to (9, 9) holds an element, so there is no region and nothing to
    // release.
    EXPECT_EQ(BlobRegionMeshes::CreateRenderDataForRegion(*grid, {5, 5}, {9, 9}, 2, corners, *flags, *tris,
                                                          {10, 10}, vecs, colors),
              nullptr);
    ObjectPoolGroup::Release(flags);
    ObjectPoolGroup::Release(tris);
    ObjectPoolGroup::Release(grid);
}

TEST_F(RegionMeshTest, SpheresFarApartGetARegionEachAtTheGivenDistance) {
    container->Spheres()->Add(Sphere({-6, 0, 0}, 0.8f, glm::vec4(1)));
    container->Spheres()->Add(Sphere({6, 0, 0}, 0.8f, glm::vec4(1)));
    const std::vector<glm::vec4> vecs{{-6, 0, 0, 1.25f}, {6, 0, 0, 1.25f}}, colors(2, glm::vec4(1));
    for (int maxAreas : {0, 4}) {
        RegionMeshSettings s;
        s.Bounds = s.DisplaySize = {320, 180};
        s.Distance = 5;
        s.MaxAreaCount = maxAreas;
        auto* out = ObjectPoolGroup::Allocate<PooledList<RenderData*>>();
        ASSERT_TRUE(BlobRegionMeshes::Build(*cam, *container, s, vecs, colors, *out));
        // A limit of 4 still gives two regions: once each area has a single sphere, any further
        // cut saves nothing, as n cells of one element cost the same split or whole.
        ASSERT_EQ(out->Count(), maxAreas == 0 ? 1 : 2);
        if (maxAreas > 0) {
            EXPECT_EQ((*out)[0]->SphereCount, 1);
            EXPECT_EQ((*out)[1]->SphereCount, 1);
            EXPECT_EQ((*(*out)[0]->SphereData)[0], vecs[0]);
        }
        // The mesh lies on the camera's rays at the given distance from the near plane.
        const glm::vec3 v = (*out)[0]->Mesh->GetMesh()->Data().vertices[0];
        // Projecting the vertex back to the screen gives the ray it should lie on. The distance is
        // measured along that ray, not along the view axis.
        const Ray ray = cam->ScreenPointToRay(glm::vec2(cam->WorldToScreenPoint(v)));
        EXPECT_NEAR(glm::length(v - ray.Origin), 5.0f, 1e-3f);
        for (RenderData* d : *out) d->Release();
        ObjectPoolGroup::Release(out);
    }
}

/// Whether the ray through pixel centre q meets the sphere.
bool RayHits(const Camera& cam, glm::vec2 q, const glm::vec3& center, float radius) {
    const Ray ray = cam.ScreenPointToRay(q);
    const glm::vec3 oc = center - ray.Origin;
    const float along = glm::dot(oc, ray.Direction);
    // With a unit direction, the squared distance from the centre to the ray's line is |oc|² -
    // along². A centre 5 ahead and 1 to the side gives 26 - 25 = 1. The last condition rejects
    // spheres behind the origin.
    return glm::dot(oc, oc) - along * along <= radius * radius && along > 0;
}

TEST_F(RegionMeshTest, AFootprintHoldsTheSilhouetteAndHugsIt) {
    // Centred, near a corner of the view, close to the eye, and large and near (where the circle
    // of tangent points lies well in front of the centre).
    struct Case {
        glm::vec3 Center;
        float Radius;
    };
    const Case cases[] = {{{0, 0, 0}, 1}, {{7, 3.5f, 2}, 0.8f}, {{0.5f, 0, -7}, 0.6f}, {{-2, 1, -6}, 2.5f}};
    std::mt19937 rng(3);
    // Three normal values, normalised, give directions spread evenly over the sphere, without the
    // clustering at the corners that a uniform cube would cause.
    std::normal_distribution<float> n01;
    for (const Case& c : cases) {
        SphereFootprint f(*cam);
        ASSERT_TRUE(f.Outline(c.Center, c.Radius));
        glm::vec2 mn(1e30f), mx(-1e30f);
        for (int i = 0; i < 4000; ++i) {
            const glm::vec3 dir = glm::normalize(glm::vec3(n01(rng), n01(rng), n01(rng)));
            const glm::vec2 q(cam->WorldToScreenPoint(c.Center + c.Radius * dir));
            mn = glm::min(mn, q);
            mx = glm::max(mx, q);
            // Inside the convex outline: on the inner side of every edge.
            const auto& p = f.Points();
            float side = 0;
            for (std::size_t k = 0; k < p.size(); ++k) {
                const glm::vec2 a = p[k], b = p[(k + 1) % p.size()];
                const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
                // The outline's winding is not assumed: the first edge with a non-zero cross
                // product sets the sign, and the other edges must agree with it.
                if (side == 0) side = cross > 0 ? 1.0f : -1.0f;
                ASSERT_GE(cross * side, -1e-3f)
                    << "centre " << c.Center.x << "," << c.Center.z << " point " << i;
            }
        }
        // No wider than the 16-gon needs (its corners reach 2% beyond the circle).
        const glm::vec2 size = mx - mn;
        // The half pixel allows for the 4000 random points falling slightly short of the true
        // silhouette.
        EXPECT_LT(f.Max().x - f.Min().x, size.x * 1.03f + 0.5f);
        EXPECT_LT(f.Max().y - f.Min().y, size.y * 1.03f + 0.5f);
        float x0, x1;
        // A band entirely above the outline has no span, while the band over its full height must
        // return its full width.
        EXPECT_FALSE(f.SpanBetween(f.Max().y + 1, f.Max().y + 2, x0, x1));
        ASSERT_TRUE(f.SpanBetween(f.Min().y, f.Max().y, x0, x1));
        EXPECT_FLOAT_EQ(x0, f.Min().x);
        EXPECT_FLOAT_EQ(x1, f.Max().x);
    }
    SphereFootprint f(*cam);
    EXPECT_FALSE(f.Outline({0, 0, -10}, 1)) << "the eye inside the sphere";
    // The centre is 1.5 units behind the eye, and the radius of 2 still reaches past it.
    EXPECT_FALSE(f.Outline({0, 0, -11.5f}, 2)) << "reaching behind the eye";
}

TEST_F(RegionMeshTest, ASpheresCellsAreThoseItsRaysMeetNotItsRectanglesCorners) {
    // Cells of 4 pixels over the rectangle of an off-centre sphere: every pixel whose ray meets
    // the sphere is in a cell that lists it, and the rectangle's corner cells stay empty.
    container->Spheres()->Add(Sphere({3, 1.5f, -2}, 1.5f, glm::vec4(1)));
    glm::vec2 mn, mx;
    SphereRectList* rects = nullptr;
    BlobUtils::CalculateScreenSpaceRects3(*cam, *container, {320, 180}, 1, mn, mx, rects);
    ASSERT_EQ(rects->Count(), 1);
    // Rounded up so the cells cover the whole rectangle: a width of 42 pixels needs 11 columns.
    const glm::ivec2 div = glm::ivec2(glm::ceil((mx - mn) / 4.0f));
    auto* grid = ObjectPoolGroup::Allocate<IntScreenGrid>();
    // The upper corner is recomputed from the cell count. Passing mx would squeeze the cells below
    // 4 pixels.
    grid->Init(mn, glm::vec3(mn + 4.0f * glm::vec2(div), 0), div);
    SphereFootprint f(*cam);
    ASSERT_TRUE(f.Outline({3, 1.5f, -2}, 1.5f));
    BlobRegionMeshes::AddFootprint(*grid, f, 0, true);
    int hit = 0, filled = 0;
    for (int x = 0; x < div.x; ++x)
        for (int y = 0; y < div.y; ++y) filled += grid->GetCellAtAddress(x, y) != nullptr;
    for (int px = static_cast<int>(mn.x); px < static_cast<int>(mx.x); ++px)
        for (int py = static_cast<int>(mn.y); py < static_cast<int>(mx.y); ++py) {
            const glm::vec2 q(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
            if (!RayHits(*cam, q, {3, 1.5f, -2}, 1.5f)) continue;
            ++hit;
            const IntScreenGrid::GridCell* c = grid->GetCellAtPos(q);
            ASSERT_NE(c, nullptr) << px << "," << py;
            // The sphere must be listed just once in a cell, as a duplicate would inflate the
            // element counts.
            ASSERT_EQ(c->Elements->Count(), 1);
        }
    // Keeps the loop above from passing without having tested anything.
    EXPECT_GT(hit, 400);
    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(div.x - 1, 0), glm::ivec2(0, div.y - 1), div - 1})
        EXPECT_EQ(grid->GetCellAtAddress(corner), nullptr);
    // A disc fills about pi / 4 of its square.
    EXPECT_LT(filled, 0.88f * static_cast<float>(div.x * div.y));
    ObjectPoolGroup::Release(grid);
    ObjectPoolGroup::Release(rects);
}

/// The region draw whose mesh covers screen point q, or null.
const RenderData* DrawAt(const Camera& cam, const PooledList<RenderData*>& draws, glm::vec2 q) {
    for (const RenderData* d : draws) {
        const MeshData& m = d->Mesh->GetMesh()->Data();
        // Indices are read three at a time as triangles, and each triangle is tested in screen
        // space after projection.
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            glm::vec2 p[3];
            for (int k = 0; k < 3; ++k) p[k] = glm::vec2(cam.WorldToScreenPoint(m.vertices[m.indices[t + static_cast<std::size_t>(k)]]));
            float sign = 0;
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) {
                const glm::vec2 a = p[k], b = p[(k + 1) % 3];
                const float c = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
                if (c != 0 && sign == 0) sign = c > 0 ? 1.0f : -1.0f;
                // Either winding is accepted, and a point exactly on an edge counts as inside. On
                // a border shared by two regions the earlier draw in the list is returned.
                inside = c * sign >= 0;
            }
            if (inside) return d;
        }
    }
    return nullptr;
}

TEST_F(RegionMeshTest, TheDrawnCellsHoldTheSurfaceWhereOnlyOverlappingSpheresReachTheThreshold) {
    // Two spheres of radius 1.5 two units apart: alone each carries the 0.4 surface to 0.55 of
    // its radius (0.83), yet together their fields reach 0.4 midway, 1 unit from each centre.
    // The bridge must be drawn, with both spheres; a sphere's far rim, where no surface can be,
    // is not.
    container->Spheres()->Add(Sphere({-1, 0, 0}, 1.5f, glm::vec4(1)));
    container->Spheres()->Add(Sphere({1, 0, 0}, 1.5f, glm::vec4(1)));
    const std::vector<glm::vec4> vecs{{-1, 0, 0, 1 / 1.5f}, {1, 0, 0, 1 / 1.5f}}, colors(2, glm::vec4(1));
    EXPECT_NEAR(BlobRegionMeshes::SurfaceReach(0.4f, 1), 0.55f, 0.01f);
    // Midway between the spheres is 1 / 1.5 = 0.67 of each radius. A smaller reach for two spheres
    // would leave the bridge's cells undrawn.
    EXPECT_GT(BlobRegionMeshes::SurfaceReach(0.4f, 2), 0.67f);
    // With a threshold of 0 nothing can be trimmed, so the reach is the full radius.
    EXPECT_EQ(BlobRegionMeshes::SurfaceReach(0.0f, 2), 1.0f);
    for (float threshold : {0.0f, 0.4f}) {
        RegionMeshSettings s;
        s.Bounds = s.DisplaySize = {320, 180};
        s.CellsPerDim = 80;  // 4-pixel cells
        s.MaxAreaCount = 4;
        s.Threshold = threshold;
        auto* out = ObjectPoolGroup::Allocate<PooledList<RenderData*>>();
        ASSERT_TRUE(BlobRegionMeshes::Build(*cam, *container, s, vecs, colors, *out));
        const RenderData* mid = DrawAt(*cam, *out, glm::vec2(cam->WorldToScreenPoint({0, 0, 0})));
        ASSERT_NE(mid, nullptr) << "threshold " << threshold;
        EXPECT_EQ(mid->SphereCount, 2) << "threshold " << threshold;
        // 1.4 units out on the far side: inside the sphere, beyond the surface's reach.
        const RenderData* rim = DrawAt(*cam, *out, glm::vec2(cam->WorldToScreenPoint({2.4f, 0, 0})));
        // The point is 1.4 / 1.5 = 0.93 of the radius from the nearer centre. The untrimmed run
        // must draw it, which shows that its absence at 0.4 comes from the threshold.
        EXPECT_EQ(rim != nullptr, threshold == 0) << "threshold " << threshold;
        // The list does not release what its pointers refer to, so each region is released before
        // the list itself.
        for (RenderData* d : *out) d->Release();
        ObjectPoolGroup::Release(out);
    }
}

}  // namespace
}  // namespace vesk::test
