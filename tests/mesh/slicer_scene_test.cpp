/*
 * Drives the slicer scene through a running engine the way a user would, by key events, and checks
 * what the cutter and the printer then hold. The fixture loads the scene, steps frames of a
 * thirtieth of a second and keeps pointers to the two components. Input, log and debug lines are
 * shared by the whole process, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mesh/mesh_slice_extractor.h"
#include "mesh/printer3d.h"
#include "mesh/slicer_scene.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/debug/debug_lines.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk::test {
namespace {

class SlicerSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShaderLibrary::Current().SetDirectory(std::string(std::getenv("VESK_SOURCE_DIR")) +
                                              "/assets/shaders");
        Input::Current().Clear();
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        Input::Current().Clear();
        // Lines left from one test would otherwise be counted in the next.
        DebugLines::SetEnabled(false);
        DebugLines::Clear();
    }
    // One frame runs before the components are looked up. The builder keeps its own copy of the
    // options, since it is stored in the engine.
    void Build(const SlicerSceneOptions& o) {
        engine.SetSceneList({"Slicer"});
        engine.RegisterSceneBuilder("Slicer", [o](Scene& s) { SlicerScene::Build(s, o); });
        engine.LoadScene("Slicer");
        Step();
        extractor = engine.ActiveScene().FindComponent<MeshSliceExtractor>();
        printer = engine.ActiveScene().FindComponent<Printer3d>();
        ASSERT_TRUE(extractor && printer);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }
    // Press and release fall in separate frames, so the scene sees the key down for one frame and
    // a second tap counts as a new press.
    void Tap(Key k) {
        Input::Current().Push(InputEvent::KeyDown(k));
        Step();
        Input::Current().Push(InputEvent::KeyUp(k));
        Step();
    }
    float ObjectHeight() const {
        return printer->ObjectToRender->GetComponent<MeshRenderer>()->SharedMaterial->GetFloat("_WSHeight");
    }

    Engine engine;
    // Both point into the active scene and do not own what they point to.
    MeshSliceExtractor* extractor = nullptr;
    Printer3d* printer = nullptr;
};

TEST_F(SlicerSceneTest, KeysCutWeldAndPrintTheTorus) {
    SlicerSceneOptions o;
    o.MeshName = "torus";
    Build(o);
    EXPECT_EQ(ObjectHeight(), -100000.0f) << "nothing of the object shows before a print";
    Tap(Key::R);
    ASSERT_TRUE(extractor->Slices());
    const auto first = extractor->Slices();
    EXPECT_FALSE(first->empty());

    LogCapture log;
    Tap(Key::M);
    // The counts fit a closed torus: 1024 triangles have 1024 * 3 / 2 = 1536 edges, and 512 - 1536
    // + 1024 = 0.
    EXPECT_TRUE(log.Contains("Before Vertex Count 512"));
    EXPECT_TRUE(log.Contains("After Triangle Count 1024"));
    Tap(Key::R);
    const auto cut = extractor->Slices();
    EXPECT_NE(cut, first);
    for (const SliceData& s : *cut) EXPECT_EQ(s.LineSegmentMapping.size(), 2u);

    // Holding T draws the debug view: boxes, edges, normals and the loops.
    Input::Current().Push(InputEvent::KeyDown(Key::T));
    Step();
    EXPECT_GT(DebugLines::Lines().size(), extractor->ConvertedMesh()->Edges.size());
    Input::Current().Push(InputEvent::KeyUp(Key::T));

    Tap(Key::P);
    EXPECT_TRUE(printer->Printing());
    // 60 frames are two seconds of scene time, enough for the visible height to leave its hidden
    // value.
    Step(60);
    EXPECT_GT(ObjectHeight(), -100000.0f);
    // A new cut while printing leaves the print on the cut it was given.
    Tap(Key::R);
    Step(30);
    EXPECT_TRUE(printer->Printing());
}

TEST_F(SlicerSceneTest, AFailedWeldIsLoggedAndTheToolGoesOn) {
    auto sliver = std::make_shared<MeshData>();
    // The first two points are 0.001 apart and both belong to the first triangle, so joining them
    // would leave it with two corners.
    sliver->vertices = {{0, 0, 0}, {0.001f, 0, 0}, {0, 1, 0}, {1, 0, 1}};
    sliver->indices = {0, 1, 2, 0, 2, 3};
    SlicerSceneOptions o;
    o.FileMesh = sliver;
    o.FileLabel = "sliver.obj";
    Build(o);
    LogCapture log;
    Tap(Key::M);
    EXPECT_TRUE(log.Contains("weld failed: Triangle is removed"));
    Tap(Key::R);
    EXPECT_TRUE(extractor->Slices());
}

TEST_F(SlicerSceneTest, UnknownShapeNamesAreRefused) {
    // The builder is called without an engine, so its exception reaches the check directly.
    Scene scene("test", 0, false);
    SlicerSceneOptions o;
    o.MeshName = "teapot";
    EXPECT_THROW(SlicerScene::Build(scene, o), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace vesk::test
