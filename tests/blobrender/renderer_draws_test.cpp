// The multi-blob renderer on the recording backend: its camera copies and targets, the draws of
// each render method (cameras, layers, keywords, per-draw values), culling and ordering, the
// return of every container, and the reaction to low frame rates.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "blobrender/blob_shader_contract.h"
#include "blobrender/render_data.h"
#include "platform/base/alloc_counter.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"
#include "platform/scene/layers.h"
#include "progression/i_data_manager.h"
#include "renderer_fixture.h"

namespace vesk::test {
namespace {

using BlobRendererTest = BlobRendererScene;

int LayerOf(const char* name) {
    return Layers::Current().NameToLayer(name);
}

TEST_F(BlobRendererTest, SetUpMakesTheSixCameraCopiesAndTheirTargets) {
    Make();
    Frame();
    struct Case {
        Camera* cam;
        const char* name;
        float depth;
        RenderTarget* target;
    } cases[] = {
        {renderer->SceneDepthCamera(), "SceneDepthCamera", 0, renderer->SceneDepthTarget()},
        {renderer->BlobDepthRenderCamera1(), "BlobDepthRenderCamera1", 1, renderer->DepthTarget1()},
        {renderer->BlobDepthRenderCamera2(), "BlobDepthRenderCamera2", 2, renderer->DepthTarget2()},
        {renderer->BlobLowResDepthRenderCamera(), "BlobLowResDepthRenderCamera", 3, renderer->LowResTarget()},
        {renderer->BlobRenderCamera(), "BlobRenderCamera", 4, renderer->ColorTarget()},
        {renderer->BlitCamera(), "BlitCamera", 5, nullptr}};
    for (const Case& c : cases) {
        ASSERT_NE(c.cam, nullptr) << c.name;
        EXPECT_EQ(c.cam->GetEntity().Name(), c.name);
        EXPECT_EQ(c.cam->Depth, c.depth);
        EXPECT_EQ(c.cam->TargetTexture, c.target) << c.name;
        EXPECT_EQ(c.cam->GetTransform().Parent(), &main->GetTransform());
    }
    EXPECT_EQ(renderer->BlitCamera()->Clear, ClearMode::Sky);
    EXPECT_EQ(main->Depth, 10);
    // Without a group the copies stay off and the main camera clears as it did before; a group
    // turns on the passes its method draws. Method 0 has no low-resolution pass and composites
    // through the main camera, which then clears with the blit camera's sky; method 2 uses all
    // six, with the blit camera drawing the background under the main camera's image.
    EXPECT_FALSE(renderer->PassesActive());
    EXPECT_EQ(main->Clear, ClearMode::Sky);
    for (const Case& c : cases) EXPECT_FALSE(c.cam->IsActiveAndEnabled()) << c.name;
    ASSERT_EQ(renderer->RenderMethod, 0);
    Hand(Group(3, {0, 0, 0}));
    Frame();
    EXPECT_TRUE(renderer->PassesActive());
    EXPECT_EQ(main->Clear, ClearMode::Sky);
    for (const Case& c : cases)
        EXPECT_EQ(c.cam->IsActiveAndEnabled(),
                  c.cam != renderer->BlobLowResDepthRenderCamera() && c.cam != renderer->BlitCamera())
            << c.name;
    renderer->RenderMethod = 2;
    Hand(Group(3, {0, 0, 0}));
    Frame();
    EXPECT_EQ(main->Clear, ClearMode::Nothing);
    for (const Case& c : cases) EXPECT_TRUE(c.cam->IsActiveAndEnabled()) << c.name;
    renderer->RenderMethod = 0;
    Frame();
    EXPECT_EQ(main->Clear, ClearMode::Sky);
    const std::uint32_t depthSphere = 1u << LayerOf("DepthSphere"), blobCube = 1u << LayerOf("BlobCube");
    EXPECT_EQ(renderer->BlobDepthRenderCamera1()->CullingMask, depthSphere);
    EXPECT_EQ(renderer->BlobRenderCamera()->CullingMask, blobCube);
    EXPECT_EQ(renderer->SceneDepthCamera()->CullingMask & (depthSphere | blobCube), 0u);
    EXPECT_NE(renderer->SceneDepthCamera()->CullingMask & 1u, 0u);
    EXPECT_EQ(renderer->SceneDepthCamera()->ReplacementTag(), "RenderType");
    EXPECT_EQ(renderer->SceneDepthTarget()->DepthBits(), 16);
    EXPECT_EQ(renderer->DepthTarget1()->DepthBits(), 24);
    EXPECT_EQ(renderer->DepthTarget1()->Width(), 320);
    // Each pass reads what the one before wrote.
    EXPECT_EQ(sphereMat->GetTexture("_DepthTexture"), renderer->SceneDepthTarget());
    EXPECT_EQ(sphereMat2->GetTexture("_DepthTexture"), renderer->DepthTarget1());
    EXPECT_EQ(blobMat->GetTexture("_DepthTexture"), renderer->DepthTarget2());
    EXPECT_EQ(blobMat->GetTexture("_SceneDepthTexture"), renderer->DepthTarget1());
    EXPECT_EQ(blobMat->GetTexture("_LowResDepthTexture"), renderer->LowResTarget());
    EXPECT_EQ(blitMat->GetTexture("_MainTexture"), renderer->ColorTarget());
    EXPECT_TRUE(lowResMat->IsKeywordEnabled("TUNED"));
    EXPECT_FALSE(lowResMat->IsKeywordEnabled("PARAMETRIC"));

    // A new screen size makes the targets again before the next draw.
    const int generations = renderer->TargetGenerations();
    system.SetScreenSize(180, 320);
    Frame();
    EXPECT_EQ(renderer->TargetGenerations(), generations + 1);
    EXPECT_EQ(renderer->ColorTarget()->Width(), 180);
    EXPECT_EQ(renderer->BlobRenderCamera()->TargetTexture, renderer->ColorTarget());
}

TEST_F(BlobRendererTest, MethodZeroRayMarchesTheBoxWithTheFirst120Spheres) {
    Make();
    Frame();
    Hand(Group(150, {-4, 0, 0}, 0.5f, 0.05f));
    recorder.Clear();
    Frame();
    const auto depth1 = Draws("BlobDepthRenderCamera1");
    const auto depth2 = Draws("BlobDepthRenderCamera2");
    ASSERT_EQ(depth1.size(), 1u);
    ASSERT_EQ(depth2.size(), 1u);
    EXPECT_EQ(depth1[0]->MaterialRef, sphereMat.get());
    EXPECT_EQ(depth2[0]->MaterialRef, sphereMat2.get());
    EXPECT_EQ(depth1[0]->InstanceCount, 120);
    EXPECT_EQ(depth1[0]->Layer, LayerOf("DepthSphere"));
    EXPECT_FLOAT_EQ(depth1[0]->Instances[0].Matrix()[0][0], 1.0f);  // scale 2 × radius
    const auto blob = Draws("BlobRenderCamera");
    ASSERT_EQ(blob.size(), 1u);
    const RecordedDraw& d = *blob[0];
    EXPECT_EQ(d.MaterialRef, blobMat.get());
    EXPECT_EQ(d.MeshRef, box.get());
    EXPECT_TRUE(d.HasKeyword("TUNED"));
    EXPECT_FALSE(d.HasKeyword("PARAMETRIC"));
    EXPECT_EQ(d.Values.GetInt("BlobCount"), 120);
    const int blobs = ShaderProperty::Find("Blobs");
    EXPECT_EQ(d.Values.View().GetVectorElement(blobs, 0), glm::vec4(-4, 0, 0, 2));  // (centre, 1 / radius)
    EXPECT_EQ(d.Values.View().GetVectorElement(ShaderProperty::Find("BlobColors"), 0),
              glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_FALSE(d.Values.Has("UseLowRes"));
    const glm::vec4 src = d.Values.GetVector("SourceRectData"), dst = d.Values.GetVector("DestRectData");
    EXPECT_GT(src.z, 0);
    EXPECT_NEAR(dst.z, src.z * 0.5f, 1e-4f);  // half the source size in the atlas
    EXPECT_EQ(depth1[0]->Values.GetVector("DestRectData"), dst);
    const auto composite = Draws("Main");
    ASSERT_EQ(composite.size(), 1u);
    EXPECT_EQ(composite[0]->MaterialRef, blitMat.get());
    EXPECT_EQ(composite[0]->Matrix, d.Matrix);  // the same group box
    EXPECT_TRUE(Draws("BlobLowResDepthRenderCamera").empty());
    EXPECT_EQ(LentContainers(), 0);
}

TEST_F(BlobRendererTest, MethodOneAddsTheLowResolutionPass) {
    Make().RenderMethod = 1;
    renderer->UseLowRes = true;
    renderer->LowQuality = true;
    renderer->Option = ShaderOption::Parametric;
    Frame();
    Hand(Group(3, {0, 0, 0}));
    recorder.Clear();
    Frame();
    const auto low = Draws("BlobLowResDepthRenderCamera");
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0]->MaterialRef, lowResMat.get());
    EXPECT_TRUE(low[0]->HasKeyword("TUNED"));  // fixed, whatever the option
    EXPECT_FLOAT_EQ(lowResMat->GetFloat("_Threshold"), 0.4f);
    EXPECT_EQ(low[0]->Values.GetInt("BlobCount"), 3);
    EXPECT_FLOAT_EQ(low[0]->Values.GetFloat("RayCastStep"), 0.24f);
    const RecordedDraw& d = *Draws("BlobRenderCamera").at(0);
    EXPECT_TRUE(d.HasKeyword("PARAMETRIC"));
    EXPECT_FLOAT_EQ(d.Values.GetFloat("UseLowRes"), 1.0f);
    EXPECT_FLOAT_EQ(d.Values.GetFloat("LowQuality"), 1.0f);
    EXPECT_EQ(d.Values.GetVector("_LowResDepthTexture_TexelSize"), renderer->LowResTarget()->TexelSize());
    EXPECT_FLOAT_EQ(blobMat->GetFloat("InitialStep"), 0.325f);
}

TEST_F(BlobRendererTest, MethodTwoDrawsRegionMeshesDeeperForFartherGroups) {
    Make().RenderMethod = 2;
    renderer->DrawDistance = 1000;
    Frame();
    const float zs[3] = {30, 10, 0};  // handed in nearest last; drawn farthest first anyway
    for (float z : zs) Hand(Group(2, {-1, 0, z}));
    recorder.Clear();
    Frame();
    const auto blob = Draws("BlobRenderCamera");
    ASSERT_EQ(blob.size(), 3u);
    const float expected[3] = {110.0f, 110.0f - 100.0f / 3, 110.0f - 200.0f / 3};
    for (int i = 0; i < 3; ++i) {
        const Mesh& m = *blob[static_cast<std::size_t>(i)]->MeshRef;
        const glm::vec3 v = m.Data().vertices[0];
        const Ray ray = main->ScreenPointToRay(glm::vec2(main->WorldToScreenPoint(v)));
        EXPECT_NEAR(glm::length(v - ray.Origin), main->NearClipPlane + expected[i], 0.01f) << i;
        EXPECT_EQ(blob[static_cast<std::size_t>(i)]->Matrix, glm::mat4(1.0f));
        // Method 2 keeps the spheres' alpha.
        EXPECT_FLOAT_EQ(blob[static_cast<std::size_t>(i)]
                            ->Values.View()
                            .GetVectorElement(ShaderProperty::Find("BlobColors"), 0)
                            .a,
                        0.5f);
    }
    EXPECT_EQ(Draws("BlobLowResDepthRenderCamera").size(), 3u);
    const auto blit = Draws("BlitCamera");
    ASSERT_EQ(blit.size(), 3u);
    EXPECT_EQ(blit[0]->Layer, LayerOf("BlobCube"));
    EXPECT_TRUE(Draws("Main").empty());
    EXPECT_EQ(LentContainers(), 0);
    EXPECT_EQ(ObjectPoolGroup::Instance().GetPool<RenderData>().LentCount(), 0);
}

TEST_F(BlobRendererTest, MethodThreeDrawsEachAreaWithItsOwnSpheres) {
    Make().RenderMethod = 3;
    renderer->MaxAreaCount = 4;
    Frame();
    auto* g = ObjectPoolGroup::Allocate<BlobContainer>();
    g->Spheres()->Add(Sphere({-8, 0, 0}, 0.8f, glm::vec4(1)));
    g->Spheres()->Add(Sphere({8, 0, 0}, 0.8f, glm::vec4(1)));
    Hand(g);
    recorder.Clear();
    Frame();
    const auto blob = Draws("BlobRenderCamera");
    ASSERT_EQ(blob.size(), 2u);
    EXPECT_EQ(blob[0]->Values.GetInt("BlobCount"), 1);
    EXPECT_EQ(blob[1]->Values.GetInt("BlobCount"), 1);
    EXPECT_NE(blob[0]->Values.View().GetVectorElement(ShaderProperty::Find("Blobs"), 0),
              blob[1]->Values.View().GetVectorElement(ShaderProperty::Find("Blobs"), 0));
    EXPECT_TRUE(blob[0]->Values.Has("LightDir"));
    EXPECT_TRUE(Draws("BlobLowResDepthRenderCamera").empty());
    ASSERT_EQ(Draws("Main").size(), 1u);
    EXPECT_EQ(Draws("Main")[0]->MaterialRef, blitMat.get());
}

/// Screen area (pixels) covered by the triangles of the blob pass's draws.
float RayMarchedArea(const std::vector<const RecordedDraw*>& draws, const Camera& cam) {
    float area = 0;
    for (const RecordedDraw* d : draws) {
        const MeshData& m = d->MeshRef->Data();
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            glm::vec2 p[3];
            for (std::size_t k = 0; k < 3; ++k)
                p[k] = glm::vec2(cam.WorldToScreenPoint(m.vertices[m.indices[t + k]]));
            area += 0.5f *
                    std::abs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y));
        }
    }
    return area;
}

TEST_F(BlobRendererTest, FinerCellsShrinkTheRegionMeshesOfADiagonalGroup) {
    // A thin diagonal group: a coarse grid meshes most of its bounding rectangle, a fine one
    // hugs the diagonal (a compact round group touches every cell of a grid a few cells wide).
    Make().DrawDistance = 1000;
    Frame();
    for (int method : {2, 3}) {
        float areas[2] = {0, 0};
        for (int fine = 0; fine < 2; ++fine) {
            renderer->RenderMethod = method;
            renderer->CellsPerDim = fine ? 40 : 4;
            auto* g = ObjectPoolGroup::Allocate<BlobContainer>();
            for (int i = 0; i <= 12; ++i)
                g->Spheres()->Add(
                    Sphere({-6.0f + static_cast<float>(i), -3.0f + 0.5f * static_cast<float>(i), 0}, 0.4f,
                           glm::vec4(1)));
            Hand(g);
            recorder.Clear();
            Frame();
            ASSERT_FALSE(Draws("BlobRenderCamera").empty()) << "method " << method;
            areas[fine] = RayMarchedArea(Draws("BlobRenderCamera"), *main);
        }
        EXPECT_GT(areas[1], 0) << "method " << method;
        EXPECT_LT(areas[1], 0.6f * areas[0]) << "method " << method << ": " << areas[1] << " vs " << areas[0];
    }
}

TEST_F(BlobRendererTest, RegionMethodsReachNewPeaksOfGroupsWithoutAllocating) {
    // Each frame has more or fewer groups than any before (up to the prepared count), and each
    // group is a diagonal that the partitioner cuts into several areas.
    for (int method : {2, 3}) {
        Make();
        renderer->RenderMethod = method;
        renderer->MaxAreaCount = 5;
        renderer->CellsPerDim = 18;
        renderer->PreparedGroupCount = 16;
        renderer->DrawDistance = 1000;
        Frame();
        RenderWorld& world = RenderWorld::Of(engine.ActiveScene());
        for (int groups : {1, 7, 16, 3, 12}) {
            for (int g = 0; g < groups; ++g) {
                auto* c = ObjectPoolGroup::Allocate<BlobContainer>();
                const glm::vec3 at(-12.0f + 8.0f * static_cast<float>(g % 4),
                                   -6.0f + 4.0f * static_cast<float>(g / 4), 0);
                for (int i = 0; i < 10; ++i)
                    c->Spheres()->Add(
                        Sphere(at + glm::vec3(0.5f, 0.3f, 0) * static_cast<float>(i), 0.45f, glm::vec4(1)));
                Hand(c);
            }
            world.ClearQueued();
            AllocScope allocs;
            renderer->FrameStep(1.0f / 30.0f);
            const auto made = allocs.Delta();
            const int draws = static_cast<int>(world.Queued().size());
            world.ClearQueued();
            EXPECT_GT(draws, 3 * groups) << "method " << method << ", " << groups << " groups";
            if (AllocCounter::Active()) {
                EXPECT_EQ(made, 0u) << "method " << method << ", " << groups << " groups";
            }
        }
        engine.ActiveScene().Destroy(renderer->GetEntity());
        engine.ActiveScene().Destroy(main->GetEntity());
        Frame();
    }
}

TEST_F(BlobRendererTest, GroupsBeyondTheDrawDistanceAreCulledAndEveryContainerComesBack) {
    Make().DrawDistance = 30;
    Frame();
    // The camera is at z = -20; nearest surface = distance − radius.
    Hand(Group(1, {0, 0, 10.5f}, 0.5f));  // exactly 30: drawn
    Hand(Group(1, {0, 0, 10.6f}, 0.5f));  // 30.1: not drawn
    recorder.Clear();
    Frame();
    EXPECT_EQ(Draws("BlobRenderCamera").size(), 1u);
    EXPECT_EQ(LentContainers(), 0);
    EXPECT_EQ(renderer->PendingGroupCount(), 0);

    for (int method : {0, 7}) {
        renderer->RenderMethod = method;
        renderer->Enabled = method != 0;  // disabled, or a method that draws nothing
        Hand(Group(2, {0, 0, 0}));
        recorder.Clear();
        Frame();
        EXPECT_TRUE(Draws("BlobRenderCamera").empty());
        EXPECT_EQ(LentContainers(), 0);
        EXPECT_EQ(renderer->PendingGroupCount(), 0);
    }
}

TEST_F(BlobRendererTest, AFailedFrameStillGivesEveryContainerBack) {
    Make();
    Frame();
    Hand(Group(2, {0, 0, 0}));
    BlobMaterialPropertyGroup unregistered(MaterialId(9));
    renderer->AddBlobGroupToVisualize(Group(2, {1, 0, 0}), &unregistered);
    EXPECT_FALSE(engine.Frame(1.0 / 30.0));
    EXPECT_EQ(LentContainers(), 0);
    EXPECT_EQ(renderer->PendingGroupCount(), 0);
}

TEST_F(BlobRendererTest, MaterialsAreRegisteredWithoutDuplicateCheck) {
    Make();
    Frame();
    const MaterialId second = renderer->AddBlobMaterial(blobMat.get());
    EXPECT_NE(second, materialId);
    EXPECT_EQ(renderer->GetIdForBlobMaterial(blobMat.get()), materialId);
    renderer->Option = static_cast<ShaderOption>(5);
    EXPECT_THROW(renderer->FrameStep(0), ArgumentOutOfRangeError);
    renderer->Option = ShaderOption::Tuned;
}

class KeptSettings final : public IDataManager {
public:
    bool Valid() const override { return true; }
    bool NoShadow() const override { return noShadow; }
    void SetNoShadow(bool v) override { noShadow = v; }
    float DrawDistanceScale() const override { return drawDistanceScale; }
    void SetDrawDistanceScale(float v) override { drawDistanceScale = v; }
    float ResolutionScale() const override { return resolutionScale; }
    void SetResolutionScale(float v) override { resolutionScale = v; }
    bool noShadow = false;
    float drawDistanceScale = 1, resolutionScale = 1;
};

/// Frame steps at 20 frames per second until `reports` low-frame-rate reports were made.
void SlowFrames(MultiBlobRenderer& r, int reports) {
    for (int made = 0; made < reports;) {
        const float before = r.DrawDistance;
        const float scale = r.RenderTextureScale();
        const bool shadows = r.ShadowsDisabled();
        const bool watching = r.ResolutionAdjustment.ReduceScaleBasedOnFps;
        const int queued = r.ResolutionAdjustment.QueuedCount();
        r.FrameStep(1.0f / 20);
        if (r.ResolutionAdjustment.QueuedCount() < queued || before != r.DrawDistance ||
            scale != r.RenderTextureScale() || shadows != r.ShadowsDisabled() ||
            watching != r.ResolutionAdjustment.ReduceScaleBasedOnFps)
            ++made;
    }
}

TEST_F(BlobRendererTest, LowFrameRatesShortenTheDrawDistanceThenDropShadowsThenResolution) {
    KeptSettings store;
    Make().Init(&store);
    Frame();
    const float expected[] = {400, 320, 256, 204.8f, 163.84f, 150};
    for (float e : expected) {
        SlowFrames(*renderer, 1);
        EXPECT_NEAR(renderer->DrawDistance, e, 1e-2f);
    }
    // The scale is 1 (not below 0.88): no shadow step; the resolution drops by 0.8.
    SlowFrames(*renderer, 1);
    EXPECT_NEAR(renderer->RenderTextureScale(), 0.8f, 1e-5f);
    EXPECT_NEAR(store.resolutionScale, 0.8f, 1e-5f);
    SlowFrames(*renderer, 1);  // 0.8 < 0.88: shadows go
    EXPECT_TRUE(store.noShadow);
    SlowFrames(*renderer, 1);
    EXPECT_NEAR(renderer->RenderTextureScale(), 0.64f, 1e-5f);
    EXPECT_EQ(renderer->ColorTarget()->Width(), static_cast<int>(320 * 0.64f));
}

// A start scale below 1 makes every off-screen target that much smaller, with or without a saved
// scale (the smaller of the two wins); the colour target is read filtered by the composite.
TEST_F(BlobRendererTest, TheInitialScaleSizesTheTargetsAndASmallerSavedScaleWins) {
    struct Case {
        bool store;
        float saved, initial, expected;
    } cases[] = {
        {false, 1, 0.5f, 0.5f}, {true, 1, 0.5f, 0.5f}, {true, 0.4f, 0.5f, 0.4f}, {true, 0.8f, 1, 0.8f}};
    for (const Case& c : cases) {
        KeptSettings kept;
        kept.resolutionScale = c.saved;
        Make().ResolutionAdjustment.InitialScale = c.initial;
        if (c.store) renderer->Init(&kept);
        Frame();
        SCOPED_TRACE(testing::Message()
                     << "store " << c.store << " saved " << c.saved << " initial " << c.initial);
        EXPECT_NEAR(renderer->RenderTextureScale(), c.expected, 1e-5f);
        for (const RenderTarget* t : {renderer->ColorTarget(), renderer->DepthTarget1(),
                                      renderer->DepthTarget2(), renderer->SceneDepthTarget()}) {
            EXPECT_EQ(t->Width(), static_cast<int>(320 * c.expected));
            EXPECT_EQ(t->Height(), static_cast<int>(180 * c.expected));
        }
        EXPECT_EQ(renderer->ColorTarget()->Filter, FilterMode::Linear);
        EXPECT_EQ(renderer->SceneDepthTarget()->Filter, FilterMode::Nearest);
        renderer->GetEntity().Destroy();
        main->GetEntity().Destroy();
        Frame();
    }
}

// The screen keeps the main camera's own clear whether blobs are drawn or not: methods that
// composite through the main camera leave its clear alone, and method 2's blit camera, which
// draws the background under the main camera's image, takes it over with its colour.
TEST_F(BlobRendererTest, TheBackgroundIsTheMainCamerasOwnClear) {
    Make();
    main->Clear = ClearMode::Color;
    main->BackgroundColor = {0.1f, 0.2f, 0.3f, 1};
    Frame();
    for (int method : {0, 3, 2}) {
        renderer->RenderMethod = method;
        Hand(Group(3, {0, 0, 0}));
        Frame();
        SCOPED_TRACE(testing::Message() << "method " << method);
        ASSERT_TRUE(renderer->PassesActive());
        if (method == 2) {
            EXPECT_EQ(main->Clear, ClearMode::Nothing);
            EXPECT_EQ(renderer->BlitCamera()->Clear, ClearMode::Color);
            EXPECT_EQ(renderer->BlitCamera()->BackgroundColor, main->BackgroundColor);
        } else {
            EXPECT_EQ(main->Clear, ClearMode::Color);
        }
    }
}

TEST_F(BlobRendererTest, WithTheNullStoreTheScaleDropsToTheMinimumAndWatchingStops) {
    Make().ResolutionAdjustment.DisableShadowsIfNeeded = false;
    Frame();
    SlowFrames(*renderer, 1);
    EXPECT_FLOAT_EQ(renderer->DrawDistance, 400.0f);  // from its own 120
    SlowFrames(*renderer, 5);
    EXPECT_FLOAT_EQ(renderer->DrawDistance, 150.0f);
    SlowFrames(*renderer, 1);
    EXPECT_FLOAT_EQ(renderer->RenderTextureScale(), 0.25f);
    SlowFrames(*renderer, 1);
    EXPECT_FALSE(renderer->ResolutionAdjustment.ReduceScaleBasedOnFps);
}

}  // namespace
}  // namespace vesk::test

namespace vesk::test {
namespace {

using BlobScissorTest = BlobRendererScene;

const RecordedPass* LastPassOf(const RecordingBackend& r, const char* camera) {
    for (auto it = r.Passes.rbegin(); it != r.Passes.rend(); ++it)
        if (it->CameraName == camera) return &*it;
    return nullptr;
}

bool Contains(const PixelRect& r, glm::vec2 p) {
    return p.x >= static_cast<float>(r.X) && p.x <= static_cast<float>(r.X + r.Width) &&
           p.y >= static_cast<float>(r.Y) && p.y <= static_cast<float>(r.Y + r.Height);
}

// The off-screen passes clear and draw only the part of their targets in use: the screen area of
// the groups (scene depth, colour) or their atlas regions (sphere depths), widened by what the
// last frame used so nothing it drew stays behind; a first frame clears the targets whole.
TEST_F(BlobScissorTest, PassesTouchOnlyTheUsedPartsOfTheirTargets) {
    Make();
    renderer->RenderMethod = 3;
    const glm::vec3 left(-6, 0, 0), right(5, 0, 0);
    auto frameWith = [&](glm::vec3 at) {
        Hand(Group(2, at));
        recorder.Clear();
        Frame();
    };
    frameWith(left);
    const glm::ivec2 size = renderer->TextureDim();
    for (const char* cam : {"SceneDepthCamera", "BlobRenderCamera", "BlobDepthRenderCamera1"}) {
        const RecordedPass* p = LastPassOf(recorder, cam);
        ASSERT_NE(p, nullptr) << cam;
        EXPECT_TRUE(p->HasScissor) << cam;
        EXPECT_EQ(p->Scissor, (PixelRect{0, 0, size.x, size.y})) << cam;
    }
    const glm::vec2 l(main->WorldToScreenPoint(left)), r(main->WorldToScreenPoint(right));
    frameWith(left);
    frameWith(right);
    for (const char* cam : {"SceneDepthCamera", "BlobRenderCamera"}) {
        const PixelRect s = LastPassOf(recorder, cam)->Scissor;
        EXPECT_TRUE(Contains(s, l) && Contains(s, r)) << cam << ": the last frame's area is cleared too";
    }
    frameWith(right);
    for (const char* cam : {"SceneDepthCamera", "BlobRenderCamera"}) {
        const PixelRect s = LastPassOf(recorder, cam)->Scissor;
        EXPECT_TRUE(Contains(s, r)) << cam;
        EXPECT_FALSE(Contains(s, l)) << cam;
        EXPECT_LT(s.Width * s.Height, size.x * size.y / 4) << cam;
    }
    // The sphere depths hold the group at its atlas region, inside the target.
    const PixelRect atlas = LastPassOf(recorder, "BlobDepthRenderCamera2")->Scissor;
    EXPECT_GT(atlas.Width * atlas.Height, 0);
    EXPECT_LE(atlas.X + atlas.Width, size.x);
    EXPECT_LE(atlas.Y + atlas.Height, size.y);
    // A pass that sat out frames may hold anything: it clears whole again.
    recorder.Clear();
    Frame();  // no group: the passes are off
    EXPECT_EQ(LastPassOf(recorder, "SceneDepthCamera"), nullptr);
    frameWith(right);
    EXPECT_EQ(LastPassOf(recorder, "SceneDepthCamera")->Scissor, (PixelRect{0, 0, size.x, size.y}));
}

// The depth passes draw a coarse sphere (a few hundred triangles, not the scene's smooth one)
// whose every face lies outside the unit-diameter sphere: the front and back depths it writes
// still enclose the sphere, so no part of the surface falls outside the marched interval.
// The depth passes draw a sphere as a quad of two triangles (their vertex stage turns it to the
// camera, their fragment stage cuts the sphere out): one instance a sphere, its transform the
// sphere's centre and diameter, and the mesh's bounds those of the unit sphere it stands for.
TEST_F(BlobScissorTest, DepthSpheresAreOneQuadEachScaledToTheirSphere) {
    Make();
    renderer->SphereScale = 1.5f;
    Hand(Group(2, {0, 0, 0}));
    Frame();
    for (const char* cam : {"BlobDepthRenderCamera1", "BlobDepthRenderCamera2"}) {
        const auto draws = Draws(cam);
        ASSERT_FALSE(draws.empty()) << cam;
        const MeshData& m = draws.front()->MeshRef->Data();
        EXPECT_EQ(m.indices.size(), 6u) << cam;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& v : m.vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        EXPECT_EQ(lo, glm::vec3(-0.5f)) << cam;
        EXPECT_EQ(hi, glm::vec3(0.5f)) << cam;
        // (centre x, diameter) of each instance: the row of two 0.5-radius spheres 0.6 apart.
        std::vector<glm::vec2> spheres;
        for (const RecordedDraw* d : draws) {
            if (d->Instances.empty()) spheres.push_back({d->Matrix[3].x, d->Matrix[0].x});
            for (const InstanceData& in : d->Instances) spheres.push_back({in.Row0.w, in.Row0.x});
        }
        ASSERT_EQ(spheres.size(), 2u) << cam;
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(spheres[static_cast<std::size_t>(i)].x, 0.6f * static_cast<float>(i), 1e-5f) << cam;
            EXPECT_NEAR(spheres[static_cast<std::size_t>(i)].y, 2.0f * 0.5f * 1.5f, 1e-5f) << cam;
        }
    }
}

}  // namespace
}  // namespace vesk::test
