/*
 * Checks the debug line buffer and the code that feeds it: shapes that DrawHelper adds at once,
 * permanent shapes it holds until asked to display them, and gizmos that VeskDebug queues for a
 * later step of the frame. Tests switch drawing on, draw, step the engine where time or the gizmo
 * pass matters, and read the lines back. The buffer and switches are static, so the fixture clears
 * them, and tests that change other settings put them back. The last test covers assertions and
 * development logging.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/debug_lib.h"
#include "core/draw_helper.h"
#include "core/gizmo_pen.h"
#include "core/mesh_utils.h"
#include "core/vesk_debug.h"
#include "core/vesk_gizmo_helper.h"
#include "core/vesk_transform.h"
#include "core_fixture.h"
#include "platform/base/alloc_counter.h"
#include "platform/base/log.h"

namespace vesk::test {
namespace {

const glm::vec4 kRed(1, 0, 0, 1);
const glm::vec4 kBlue(0, 0, 1, 1);

// Copies the lines, because the span only views the live buffer, which later draws and steps
// change.
std::vector<DebugLine> Lines() {
    auto span = DebugLines::Lines();
    return {span.begin(), span.end()};
}

// A small tolerance is needed for points that come out of rotations or trigonometry; exact
// comparison would fail on rounding.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, b) < 1e-4f;
}

using DebugDrawTest = CoreEngineTest;

TEST_F(DebugDrawTest, LinesAreIgnoredWhileOffAndLastTheirTimeWhenOn) {
    DebugLines::AddLine({0, 0, 0}, {1, 0, 0}, kRed);
    DrawHelper::DrawLine({0, 0, 0}, {1, 0, 0}, kRed, true);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(DrawHelper::PermanentLines().empty());  // nothing is recorded while off

    DebugLines::SetEnabled(true);
    DebugLines::AddLine({0, 0, 0}, {1, 0, 0}, kRed);        // this frame only
    DebugLines::AddRay({0, 0, 0}, {0, 2, 0}, kBlue, 1.0f);  // one second of game time
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1].End, glm::vec3(0, 2, 0));
    // The first step ends the line that had no duration and uses 1/30 of the ray's second.
    Step(1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].Color, kBlue);
    Time::SetTimeScale(0);
    Step(100);  // game time stands still
    EXPECT_EQ(Lines().size(), 1u);
    Time::SetTimeScale(1);
    // With the first step these make 29/30 of a second, still short of the ray's lifetime. The
    // next step reaches 30/30 and removes it. The 100 steps at time scale 0 count for nothing.
    Step(28);
    EXPECT_EQ(Lines().size(), 1u);
    Step(1);
    EXPECT_TRUE(Lines().empty());

    DebugLines::AddLine({0, 0, 0}, {1, 0, 0}, kRed);
    DebugLines::EndFrame();
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DebugDrawTest, FullBudgetDropsAndCountsLines) {
    DebugLines::SetEnabled(true);
    // With room for four lines, six calls keep four and count two as dropped. The warning appears
    // once, not once per lost line.
    DebugLines::Reserve(4);
    DebugLines::ResetDropped();
    LogCapture log;
    // Keeps the expected warning off the console; LogCapture still receives it.
    Log::SetConsoleEnabled(false);
    for (int i = 0; i < 6; ++i) DebugLines::AddLine({0, 0, 0}, {static_cast<float>(i), 0, 0}, kRed);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(Lines().size(), 4u);
    EXPECT_EQ(DebugLines::DroppedCount(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The capacity is static, so a budget of four left in place would make later tests lose lines.
    DebugLines::Reserve(DebugLines::DefaultCapacity);
    DebugLines::ResetDropped();
}

TEST_F(DebugDrawTest, BoxIsItsTwelveEdgesAndCircleItsChords) {
    DebugLines::SetEnabled(true);
    const glm::vec3 min(1, 2, 3), max(2, 4, 6);
    DrawHelper::DrawAABB(min, max, kRed);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 12u);
    // Counts edges by direction. An edge of an axis-aligned box changes one coordinate by the
    // box's full size on that axis, and each axis has four such edges, which makes twelve.
    int perAxis[3] = {0, 0, 0};
    for (const DebugLine& l : lines) {
        const glm::vec3 d = glm::abs(l.End - l.Start);
        int changed = 0;
        for (int a = 0; a < 3; ++a)
            if (d[a] > 0) {
                ++changed;
                ++perAxis[a];
                EXPECT_FLOAT_EQ(d[a], max[a] - min[a]);
            }
        EXPECT_EQ(changed, 1);
        for (int a = 0; a < 3; ++a) EXPECT_TRUE(l.Start[a] == min[a] || l.Start[a] == max[a]);
    }
    EXPECT_EQ(perAxis[0], 4);
    EXPECT_EQ(perAxis[1], 4);
    EXPECT_EQ(perAxis[2], 4);

    DebugLines::Clear();
    // The size is the full edge length, so a box of size 2 around the origin has its corners at 1
    // or -1 on each axis.
    DrawHelper::DrawPointAsBox({0, 0, 0}, 2, kRed);
    for (const DebugLine& l : Lines()) EXPECT_EQ(glm::abs(l.Start), glm::vec3(1));

    DebugLines::Clear();
    const glm::vec3 c(5, 1, 5);
    DrawHelper::DrawCircle(c, 2, 8, kRed);
    lines = Lines();
    ASSERT_EQ(lines.size(), 9u);  // the ninth retraces the first
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(glm::distance(lines[i].Start, c), 2, 1e-5);
        EXPECT_FLOAT_EQ(lines[i].Start.y, 1);
        if (i > 0) {
            EXPECT_TRUE(Near(lines[i].Start, lines[i - 1].End));
        }
    }
    DebugLines::Clear();
    // A segment count of zero or less must draw nothing, as there is no angle step to divide the
    // circle by.
    DrawHelper::DrawCircle(c, 2, 0, kRed);
    DrawHelper::DrawCircle(c, 2, -3, kRed);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DebugDrawTest, TransformAxesAndPermanentShapes) {
    DebugLines::SetEnabled(true);
    Entity& e = engine.ActiveScene().CreateEntity("e");
    e.GetTransform().SetPosition({1, 0, 0});
    // The turn makes the entity's axes differ from the world's, so drawing unrotated axes would
    // fail the checks below.
    e.GetTransform().SetEulerAngles({0, 90, 0});
    DrawHelper::DrawTransform(e.GetTransform(), 2);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(Near(lines[0].End - lines[0].Start, e.GetTransform().Right() * 2.0f));
    EXPECT_EQ(lines[1].Color, glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(Near(lines[1].End - lines[1].Start, e.GetTransform().Forward() * 2.0f));
    EXPECT_EQ(lines[2].Color, glm::vec4(0, 0, 1, 1));

    DebugLines::Clear();
    DrawHelper::DrawBox({0, 0, 0}, {2, 2, 2}, kRed, true);
    DrawHelper::DrawLine({0, 0, 0}, {1, 1, 1}, kRed, true);
    DrawHelper::DrawRay({0, 0, 0}, {0, 0, 3}, kRed, true);
    DrawHelper::DrawCircle({0, 0, 0}, 1, 4, kRed, true);
    // Permanent shapes are only stored at the call; they reach the line buffer when
    // DisplayPermanent runs.
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(DrawHelper::PermanentBoxes().size(), 1u);
    // One plain line plus five chords: a circle of four segments draws one extra chord over its
    // first.
    EXPECT_EQ(DrawHelper::PermanentLines().size(), 6u);
    EXPECT_EQ(DrawHelper::PermanentRays().size(), 1u);
    DrawHelper::DisplayPermanent();
    EXPECT_EQ(Lines().size(), 12u + 6u + 1u);
    // The ray's end comes last because DisplayPermanent draws the rays after the boxes and lines.
    EXPECT_EQ(Lines().back().End, glm::vec3(0, 0, 3));
    DrawHelper::Reset();
    EXPECT_TRUE(DrawHelper::PermanentLines().empty() && DrawHelper::PermanentBoxes().empty() &&
                DrawHelper::PermanentRays().empty());
}

TEST_F(DebugDrawTest, GizmosAreQueuedOnlyWhileDrawingIsOnAndDrawnByTheRenderStep) {
    VeskDebug::DrawLine({0, 0, 0}, {1, 0, 0}, kRed);
    EXPECT_EQ(VeskGizmoHelper::Existing(), nullptr);  // off: not even the helper is made

    DebugLines::SetEnabled(true);
    VeskDebug::DrawLine({0, 0, 0}, {1, 0, 0}, kRed);
    VeskDebug::DrawLine({0, 0, 0}, {0, 1, 0}, glm::vec4(0));  // no colour: keeps the pen's
    VeskDebug::Cross({0, 0, 0}, 2, kBlue);
    ASSERT_NE(VeskGizmoHelper::Existing(), nullptr);
    // A cross is one gizmo but two lines, so these three gizmos become four lines after the step.
    EXPECT_EQ(VeskGizmoHelper::Existing()->GizmoCount(), 3);
    EXPECT_TRUE(Lines().empty());  // drawn in the gizmo pass, not at the call

    Step(1);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Color, kRed);
    EXPECT_EQ(lines[1].Color, kRed);
    EXPECT_EQ(lines[2].Color, kBlue);
    // The size is the reach from the centre to each side, not the full width: 2 gives ends at -2
    // and 2 in x and z. The second stroke also tilts in y.
    EXPECT_TRUE(Near(lines[2].Start, {-2, 0, -2}) && Near(lines[2].End, {2, 0, 2}));
    EXPECT_TRUE(Near(lines[3].Start, {2, -1, -2}) && Near(lines[3].End, {-2, 1, 2}));
    EXPECT_EQ(VeskGizmoHelper::Existing()->GizmoCount(), 0);
    Step(1);
    EXPECT_TRUE(Lines().empty());

    // With clearing off, the queue survives the pass and the sphere is drawn in both steps. The
    // count is still that of one sphere, because the lines of the first step have expired by the
    // second. The flag is static and is restored at the end.
    VeskDebug::gizmosClear = false;
    VeskDebug::DrawWireSphere({0, 0, 0}, 1, kRed);
    Step(2);
    EXPECT_EQ(Lines().size(), 3u * static_cast<size_t>(GizmoPen::SphereSegments));  // drawn again each pass
    VeskDebug::gizmosClear = true;
}

TEST_F(DebugDrawTest, BezierAndMeshGizmos) {
    DebugLines::SetEnabled(true);
    const glm::vec3 p0(0, 0, 0), m0(1, 2, 0), p1(2, 0, 0);
    VeskDebug::DrawBezier(p0, m0, p1, 4, kRed);
    static const MeshData circle = MeshUtils::CreateUnitCircle(4);
    VeskTransform t;
    t.position = {0, 5, 0};
    t.scale = glm::vec3(3);
    VeskDebug::DrawWireMesh(circle, t, kBlue);
    Step(1);
    auto lines = Lines();
    // Four curve segments come first, in queue order, then twelve mesh lines: three edges for each
    // of four triangles.
    ASSERT_EQ(lines.size(), 4u + 12u);
    EXPECT_TRUE(Near(lines[0].Start, p0));
    EXPECT_TRUE(Near(lines[3].End, p1));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(Near(lines[static_cast<size_t>(i)].Start, lines[static_cast<size_t>(i - 1)].End));
    // The unit circle is scaled by 3 and moved to y 5, so its points stay flat at that height and
    // within 3 of the centre. The extra 0.0001 allows for rounding.
    for (size_t i = 4; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i].Start.y, 5);
        EXPECT_LE(glm::length(lines[i].Start - glm::vec3(0, 5, 0)), 3.0001f);
    }
}

TEST_F(DebugDrawTest, SteadyDrawingAllocatesNothing) {
    // Without active counting the difference would be zero whatever the code did, so the test
    // skips rather than pass for nothing.
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    DebugLines::SetEnabled(true);
    auto frame = [this] {
        DrawHelper::DrawAABB({0, 0, 0}, {1, 1, 1}, kRed);
        DrawHelper::DrawCircle({0, 0, 0}, 1, 16, kRed);
        VeskDebug::DrawWireCube({0, 0, 0}, {1, 1, 1}, kBlue);
        VeskDebug::Cross({0, 0, 0}, 1, kBlue);
        Step(1);
    };
    // Two warm-up frames let one-time allocations happen before counting starts, such as creating
    // the gizmo helper on the first gizmo.
    frame();
    frame();
    AllocScope scope;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(scope.Delta(), 0u);
}

// DebugMatrixPosition reads row and column from a type declared only in this test, so it works
// with any type that has those two members.
struct Cell {
    int row, column;
};

class Talker : public VeskComponent {
    VESK_COMPONENT(Talker)
};

TEST_F(DebugDrawTest, AssertionsNamesAndDevelopmentLogging) {
    EXPECT_NO_THROW(DebugLib::Assert(true, "fine"));
    try {
        DebugLib::Assert(1 + 1 == 3, "edge without a triangle");
        ADD_FAILURE() << "no error";
    } catch (const AssertionFailedError& e) {
        EXPECT_STREQ(e.what(), "edge without a triangle");
    }

    int counter = 0;
    EXPECT_EQ(VESK_NAMEOF(++counter), "++counter");
    EXPECT_EQ(counter, 0);  // not evaluated
    EXPECT_EQ(VeskDebug::DebugMatrixPosition(Cell{2, 3}), "row: 2, column: 3");

    Talker& t = engine.ActiveScene().CreateEntity("t").AddComponent<Talker>();
    LogCapture log;
    Log::SetConsoleEnabled(false);
    t.Log("hidden");
    VeskDebug::LogVariable("hidden too");
    VeskDebug::SetLoggingEnabled(true);
    t.print("shown");
    VeskDebug::SetLoggingEnabled(false);
    Log::SetConsoleEnabled(true);
    // This one substring covers both earlier messages, "hidden" and "hidden too". Only the message
    // printed while logging was enabled may be captured.
    EXPECT_FALSE(log.Contains("hidden"));
    EXPECT_TRUE(log.Contains("shown"));
}

}  // namespace
}  // namespace vesk::test
