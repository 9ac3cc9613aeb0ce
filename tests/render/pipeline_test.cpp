// The pipeline on the recording backend: pass order, culling masks, targets, captured values,
// replacement shaders, instancing and the per-frame queues.
#include <gtest/gtest.h>

#include "platform/base/alloc_counter.h"
#include "platform/base/errors.h"
#include "platform/render/light.h"
#include "platform/render/texture.h"
#include "platform/scene/layers.h"
#include "render_fixture.h"

namespace vesk::test {
namespace {

// Shared shaders, mesh and material for the tests below. The fixture owns the shaders and
// materials are handed raw pointers to them, so opaque has to stay declared before opaqueMat,
// which is built from it.
class PipelineTest : public RecordingScene {
protected:
    std::unique_ptr<Shader> opaque = MakeShader("opaque", "#pragma vesk tags RenderType=Opaque");
    // queue=3000 and the blend state make this a transparent shader, which the sorting test
    // expects after the opaque draws. Its RenderType differs from the opaque one, so the
    // replacement test can tell the two apart.
    std::unique_ptr<Shader> transparent = MakeShader(
        "transparent", "#pragma vesk tags RenderType=Transparent\n#pragma vesk state blend=alpha queue=3000");
    // Has no RenderType at all, the case in which a replacement shader finds no tag to match.
    std::unique_ptr<Shader> untagged = MakeShader("untagged");
    std::unique_ptr<Mesh> quad = MakeQuadMesh();
    Material opaqueMat{opaque.get(), "opaqueMat"};
};

// The cameras are added with draw orders 5, -1 and 2, so neither the order of creation nor its
// reverse gives the expected list. The light keeps its default settings and still has to produce a
// shadow pass.
TEST_F(PipelineTest, CamerasRenderInDrawOrderAfterTheShadowMapAndBeforeTheInterface) {
    AddCamera("late", 5);
    AddCamera("first", -1).IsMain = true;
    AddCamera("middle", 2);
    Entity& sun = S().CreateEntity("sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    // Queued before the frame runs, yet it has to come out as a pass of its own after the last
    // camera.
    World().DrawOverlay(*quad, opaqueMat);
    Frame();
    EXPECT_EQ(recorder.PassNames(),
              (std::vector<std::string>{"shadow", "first", "middle", "late", "overlay"}));
    EXPECT_TRUE(recorder.LastFrame.Light.Shadows);
}

TEST_F(PipelineTest, CullingMaskDecidesWhichCamerasDrawARenderer) {
    const Layers& layers = Layers::Current();
    Camera& scene = AddCamera("scene", 0);
    // The complement leaves this camera every layer but two, while the second camera sees just
    // DepthSphere. BlobCube is therefore in neither mask, and the cube must show up in neither
    // list.
    scene.CullingMask = ~layers.GetMask({"DepthSphere", "BlobCube"});
    Camera& spheres = AddCamera("spheres", 1);
    spheres.CullingMask = layers.GetMask({"DepthSphere"});
    MeshRenderer& ground = AddRenderer("ground", *quad, opaqueMat, {0, 0, 0}, 0);
    MeshRenderer& drop = AddRenderer("drop", *quad, opaqueMat, {1, 0, 0}, layers.NameToLayer("Drop"));
    MeshRenderer& sphere =
        AddRenderer("sphere", *quad, opaqueMat, {2, 0, 0}, layers.NameToLayer("DepthSphere"));
    MeshRenderer& cube = AddRenderer("cube", *quad, opaqueMat, {3, 0, 0}, layers.NameToLayer("BlobCube"));
    (void)ground, (void)drop, (void)sphere, (void)cube;
    Frame();
    // The four renderers sit on four different layers, so the layer numbers alone tell which of
    // them were drawn. The recorder is read at the time of the call, which lets the same lambda
    // serve both frames.
    auto layersOf = [&](const char* cam) {
        std::vector<int> out;
        for (auto* d : recorder.DrawsOf(cam)) out.push_back(d->Layer);
        return out;
    };
    EXPECT_EQ(layersOf("scene"), (std::vector<int>{0, layers.NameToLayer("Drop")}));
    EXPECT_EQ(layersOf("spheres"), (std::vector<int>{layers.NameToLayer("DepthSphere")}));

    // A disabled renderer or an inactive entity is drawn by nobody.
    drop.SetEnabled(false);
    ground.GetEntity().SetActive(false);
    // The recorder keeps adding up over frames. Without this the draws of the first frame would
    // still be found and the list could not be empty.
    recorder.Clear();
    Frame();
    EXPECT_TRUE(layersOf("scene").empty());
}

TEST_F(PipelineTest, CamerasWithTargetsRecordTheirTargetAndClear) {
    RenderTarget target(64, 32, 16);
    Camera& off = AddCamera("off", 0);
    off.TargetTexture = &target;
    off.Clear = ClearMode::Color;
    off.BackgroundColor = {0, 0, 0, 0};
    Camera& main = AddCamera("main", 1);
    main.Clear = ClearMode::Nothing;
    AddRenderer("thing", *quad, opaqueMat);
    Frame();
    // There is no light and no overlay, so the two cameras account for all passes and the indices
    // below follow their draw order.
    ASSERT_EQ(recorder.Passes.size(), 2u);
    EXPECT_EQ(recorder.Passes[0].Target, &target);
    EXPECT_EQ(recorder.Passes[0].Width, 64);
    EXPECT_EQ(recorder.Passes[0].Height, 32);
    EXPECT_EQ(recorder.Passes[0].Clear, ClearMode::Color);
    EXPECT_EQ(recorder.Passes[1].Target, nullptr);
    // A camera without a target takes the screen's size, here the width before the rotation
    // further down.
    EXPECT_EQ(recorder.Passes[1].Width, 320);
    EXPECT_EQ(recorder.Passes[1].Clear, ClearMode::Nothing);
    EXPECT_EQ(recorder.DrawsOf("off").at(0)->Target, &target);

    // A target that follows the screen is made again at the new size (a device rotation).
    target.ScreenScale = 0.5f;
    // At scale 0.5 a 180 x 320 screen gives a 90 x 160 target. The old 64 x 32 must not survive,
    // neither in the pass nor in the target itself.
    system.SetScreenSize(180, 320);
    recorder.Clear();
    Frame();
    EXPECT_EQ(recorder.Passes[0].Width, 90);
    EXPECT_EQ(recorder.Passes[0].Height, 160);
    EXPECT_EQ(target.Width(), 90);
}

TEST_F(PipelineTest, DrawsKeepTheValuesTheirPropertySetHadWhenIssued) {
    Camera& cam = AddCamera("cam", 0);
    PropertySet set;
    glm::vec4 blobs[120];
    // Each element carries its index in x, so element 7 is recognisable as (7, 0, 0, 2) in the
    // first draw.
    for (int i = 0; i < 120; ++i) blobs[i] = glm::vec4(static_cast<float>(i), 0, 0, 2);
    set.SetColor("_Color", {1, 0, 0, 1});
    set.SetInt("BlobCount", 120);
    set.SetVectorArray("Blobs", blobs, 120);
    World().DrawMesh(*quad, glm::mat4(1.0f), opaqueMat, 0, &cam, &set);
    // The same set and the same array are now reused with other contents. A draw that held on to
    // either of them, instead of taking the values at the time of the call, would show green and
    // -1 in the first draw.
    set.Clear();
    blobs[7] = glm::vec4(-1);
    set.SetColor("_Color", {0, 1, 0, 1});
    set.SetVectorArray("Blobs", blobs, 10);
    World().DrawMesh(*quad, glm::mat4(1.0f), opaqueMat, 0, &cam, &set);
    set.SetColor("_Color", {0, 0, 1, 1});    // after the last draw: affects nothing
    opaqueMat.SetFloat("_Threshold", 0.5f);  // material values are read when drawn, not captured
    Frame();
    auto draws = recorder.DrawsOf("cam");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->Values.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(draws[0]->Values.GetInt("BlobCount"), 120);
    EXPECT_EQ(draws[0]->Values.View().ArrayLength(ShaderProperty::Id("Blobs")), 120);
    EXPECT_EQ(draws[0]->Values.View().GetVectorElement(ShaderProperty::Id("Blobs"), 7),
              glm::vec4(7, 0, 0, 2));
    EXPECT_EQ(draws[1]->Values.GetColor("_Color"), glm::vec4(0, 1, 0, 1));
    // BlobCount was not set again after Clear, so it must be gone; a value left over from the
    // first draw would show here. The array likewise has its new length of 10, not 120.
    EXPECT_FALSE(draws[1]->Values.Has("BlobCount"));
    EXPECT_EQ(draws[1]->Values.View().ArrayLength(ShaderProperty::Id("Blobs")), 10);
    EXPECT_EQ(draws[1]->Values.View().GetVectorElement(ShaderProperty::Id("Blobs"), 7), glm::vec4(-1));
    EXPECT_FLOAT_EQ(draws[0]->MaterialRef->GetFloat("_Threshold"), 0.5f);
}

// Each material is named after the route its draw should take, and the test compares those names
// per pass. The five calls vary the layer, the camera (one or none given) and the shadow mode.
TEST_F(PipelineTest, QueuedDrawsGoToTheirCameraOrToEveryCameraOfTheirLayer) {
    const int sphereLayer = Layers::Current().NameToLayer("DepthSphere");
    Camera& a = AddCamera("a", 0);
    // The shadow pass depends on which camera is the main one, so this flag decides which of the
    // queued draws may cast.
    a.IsMain = true;
    Camera& b = AddCamera("b", 1);
    b.CullingMask = Layers::Current().GetMask({"DepthSphere"});
    Entity& sun = S().CreateEntity("sun");
    sun.GetTransform().SetEulerAngles({60, 0, 0});
    sun.AddComponent<Light>();
    Material forA(opaque.get(), "forA"), forAll(opaque.get(), "forAll"), spheres(opaque.get(), "spheres"),
        shadowOnly(opaque.get(), "shadowOnly"), noShadow(opaque.get(), "noShadow");
    World().DrawMesh(*quad, glm::mat4(1.0f), forA, 0, &a);
    World().DrawMesh(*quad, glm::mat4(1.0f), forAll, 0);
    World().DrawMesh(*quad, glm::mat4(1.0f), spheres, sphereLayer, &b, nullptr, ShadowCasting::Off);
    World().DrawMesh(*quad, glm::mat4(1.0f), shadowOnly, 0, nullptr, nullptr, ShadowCasting::ShadowsOnly);
    World().DrawMesh(*quad, glm::mat4(1.0f), noShadow, 0, &a, nullptr, ShadowCasting::Off);
    Frame();
    // A null camera name accepts any draw of the given pass kind, which is how the shadow pass is
    // queried.
    auto names = [&](PassKind kind, const char* cam) {
        std::vector<std::string> out;
        for (auto& d : recorder.Draws)
            if (d.Kind == kind && (!cam || d.CameraName == cam)) out.push_back(d.MaterialRef->Name);
        return out;
    };
    // shadowOnly names no camera and its layer is visible here, but it must stay out of the colour
    // pass. forAll is missing from the next list because camera b masks out layer 0.
    EXPECT_EQ(names(PassKind::Camera, "a"), (std::vector<std::string>{"forA", "forAll", "noShadow"}));
    EXPECT_EQ(names(PassKind::Camera, "b"), (std::vector<std::string>{"spheres"}));
    // The shadow map follows the main camera: its own draws and those for every camera cast.
    EXPECT_EQ(names(PassKind::ShadowMap, nullptr),
              (std::vector<std::string>{"forA", "forAll", "shadowOnly"}));
    for (auto& d : recorder.Draws) {
        if (d.Kind == PassKind::ShadowMap) {
            EXPECT_TRUE(d.HasKeyword("SHADOW_CASTER"));
        }
    }
    // This includes noShadow: ShadowCasting::Off stops a draw from casting, not from receiving
    // shadows.
    for (auto* d : recorder.DrawsOf("a")) EXPECT_TRUE(d->HasKeyword("SHADOWS_ON")) << d->MaterialRef->Name;
}

TEST_F(PipelineTest, InstancedDrawsCarryTheirInstancesUpToTheLimit) {
    AddCamera("cam", 0);
    // One matrix more than the limit, so the oversized call below still points at valid data and
    // is refused for its count alone.
    std::vector<glm::mat4> m(RenderWorld::kMaxInstances + 1, glm::mat4(1.0f));
    for (std::size_t i = 0; i < m.size(); ++i) m[i][3] = glm::vec4(static_cast<float>(i), 0, 0, 1);
    World().DrawMeshInstanced(*quad, opaqueMat, m.data(), RenderWorld::kMaxInstances);
    EXPECT_THROW(World().DrawMeshInstanced(*quad, opaqueMat, m.data(), RenderWorld::kMaxInstances + 1),
                 ArgumentOutOfRangeError);
    // Zero is out of range too, not a silent no-op. The single draw found after the frame shows
    // that neither refused call left anything in the queue.
    EXPECT_THROW(World().DrawMeshInstanced(*quad, opaqueMat, m.data(), 0), ArgumentOutOfRangeError);
    Frame();
    auto draws = recorder.DrawsOf("cam");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->InstanceCount, RenderWorld::kMaxInstances);
    EXPECT_TRUE(draws[0]->HasKeyword("INSTANCING_ON"));
    // x equals the index, so this shows that an instance far into the array arrives in its own
    // place. It needs a limit of at least 2400, otherwise at() throws.
    EXPECT_EQ(draws[0]->Instances.at(2399).Position(), glm::vec3(2399, 0, 0));
}

TEST_F(PipelineTest, ReplacementShaderDrawsOnlyObjectsWithAMatchingTag) {
    auto depth = MakeShader("depth", "#pragma vesk tags RenderType=Opaque");
    auto all = MakeShader("all");
    AddCamera("normal", 0);
    Camera& replaced = AddCamera("replaced", 1);
    // The value of RenderType is compared between this shader and the object's own: Opaque matches
    // opaqueMat, Transparent does not, and the untagged material has nothing to compare.
    replaced.SetReplacementShader(depth.get(), "RenderType");
    Camera& everything = AddCamera("everything", 2);
    everything.SetReplacementShader(all.get(), "");
    Material t(transparent.get(), "t"), u(untagged.get(), "u");
    AddRenderer("o", *quad, opaqueMat, {0, 0, 0});
    AddRenderer("t", *quad, t, {1, 0, 0});
    AddRenderer("u", *quad, u, {2, 0, 0});
    Frame();
    EXPECT_EQ(recorder.DrawsOf("normal").size(), 3u);
    auto rep = recorder.DrawsOf("replaced");
    ASSERT_EQ(rep.size(), 1u);
    // The shader is swapped for the pass, but the draw still refers to the object's own material.
    EXPECT_EQ(rep[0]->MaterialRef, &opaqueMat);
    EXPECT_EQ(rep[0]->ShaderRef, depth.get());
    auto every = recorder.DrawsOf("everything");
    ASSERT_EQ(every.size(), 3u);
    for (auto* d : every) EXPECT_EQ(d->ShaderRef, all.get());
}

TEST_F(PipelineTest, RenderersSharingAnInstancingMaterialBecomeOneInstancedDraw) {
    AddCamera("cam", 0, {0, 20, -1});
    Material gem(opaque.get(), "gem");
    gem.EnableInstancing = true;
    for (int i = 0; i < 5; ++i) AddRenderer("gem", *quad, gem, {static_cast<float>(i), 0, 0});
    MeshRenderer& tinted = AddRenderer("tinted", *quad, gem, {9, 0, 0});
    PropertySet own;
    own.SetColor("_Color", {1, 0, 1, 1});
    // A property block of its own keeps this renderer out of the batch although it shares mesh and
    // material; merged, it would lose its colour.
    tinted.SetPropertyBlock(own);
    Frame();
    auto draws = recorder.DrawsOf("cam");
    ASSERT_EQ(draws.size(), 2u);
    // An instance count of 0 marks an ordinary single draw, not an empty one. The six renderers
    // thus give one plain draw and one batch of five.
    EXPECT_EQ(draws[0]->InstanceCount, 0);
    EXPECT_EQ(draws[0]->Values.GetColor("_Color"), glm::vec4(1, 0, 1, 1));
    EXPECT_EQ(draws[1]->InstanceCount, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(draws[1]->Instances[static_cast<std::size_t>(i)].Position(), glm::vec3(i, 0, 0));
}

TEST_F(PipelineTest, RenderersOutsideTheViewAreCulled) {
    // The camera looks along +z from z = -10, so an object at z = -20 is behind it and one at x =
    // -100 is far off to the side.
    AddCamera("cam", 0, {0, 0, -10}, {0, 0, 0});
    AddRenderer("ahead", *quad, opaqueMat, {0, 0, 0});
    AddRenderer("behind", *quad, opaqueMat, {0, 0, -20});
    AddRenderer("far left", *quad, opaqueMat, {-100, 0, 0});
    Frame();
    EXPECT_EQ(recorder.DrawsOf("cam").size(), 1u);
    // With one camera and no light there is a single pass that culls, so the count is exactly the
    // two hidden renderers.
    EXPECT_EQ(system.Pipeline().Stats().Culled, 2);
}

TEST_F(PipelineTest, TransparentDrawsSortFarToNearAfterOpaqueOnesInIssueOrder) {
    Camera& cam = AddCamera("cam", 0, {0, 0, -10}, {0, 0, 0});
    Material t1(transparent.get(), "near"), t2(transparent.get(), "far"), o1(opaque.get(), "o1"),
        o2(opaque.get(), "o2");
    // Distances from the camera at z = -10 are 10 for near, 15 for o1, 30 for far and 11 for o2.
    // Issue order would put near before far, and sorting the opaque draws by distance would put o2
    // before o1, so the expected list rules out both.
    auto at = [](float z) {
        glm::mat4 m(1.0f);
        m[3] = glm::vec4(0, 0, z, 1);
        return m;
    };
    World().DrawMesh(*quad, at(0), t1, 0, &cam);
    World().DrawMesh(*quad, at(5), o1, 0, &cam);
    World().DrawMesh(*quad, at(20), t2, 0, &cam);
    World().DrawMesh(*quad, at(1), o2, 0, &cam);
    Frame();
    std::vector<std::string> order;
    for (auto* d : recorder.DrawsOf("cam")) order.push_back(d->MaterialRef->Name);
    EXPECT_EQ(order, (std::vector<std::string>{"o1", "o2", "far", "near"}));
}

TEST_F(PipelineTest, QueuedDrawsLastOneFrame) {
    Camera& cam = AddCamera("cam", 0);
    World().DrawMesh(*quad, glm::mat4(1.0f), opaqueMat, 0, &cam);
    Frame();
    Frame();
    // The recorder was not cleared between the two frames, so one draw in total means that the
    // second frame drew nothing.
    EXPECT_EQ(recorder.Draws.size(), 1u);
    EXPECT_EQ(recorder.Draws[0].Frame, 1);

    // Without a render step the queue is dropped when the next frame queues.
    engine.ClearRenderSteps();
    World().DrawMesh(*quad, glm::mat4(1.0f), opaqueMat, 0, &cam);
    Frame();
    World().DrawMesh(*quad, glm::mat4(1.0f), opaqueMat, 0, &cam);
    EXPECT_EQ(World().Queued().size(), 1u);
}

TEST_F(PipelineTest, OverlaysKeepIssueOrderScissorAndValues) {
    Material a(untagged.get(), "a"), b(untagged.get(), "b");
    PropertySet p;
    p.SetColor("_Color", {1, 1, 0, 1});
    PixelRect clip{10, 20, 30, 40};
    World().DrawOverlay(*quad, b, glm::mat4(1.0f), &p, &clip);
    // Changed after the first overlay was issued: that one must still be yellow when drawn.
    p.SetColor("_Color", {0, 0, 0, 1});
    World().DrawOverlay(*quad, a);
    Frame();
    // No camera exists in this scene, and the overlay pass is recorded all the same.
    ASSERT_EQ(recorder.Passes.size(), 1u);
    EXPECT_EQ(recorder.Passes[0].Kind, PassKind::Overlay);
    ASSERT_EQ(recorder.Draws.size(), 2u);
    EXPECT_EQ(recorder.Draws[0].MaterialRef, &b);
    EXPECT_TRUE(recorder.Draws[0].HasScissor);
    EXPECT_EQ(recorder.Draws[0].Scissor, clip);
    EXPECT_EQ(recorder.Draws[0].Values.GetColor("_Color"), glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(recorder.Draws[1].MaterialRef, &a);
}

// A backend that only counts, to see what the pipeline itself allocates.
class CountingBackend : public IRenderBackend {
public:
    void BeginFrame(const FrameData&) override {}
    // The running total is there to prove that draws arrived; nothing is stored, so the backend
    // adds no allocations of its own.
    void RenderPass(const CameraPass& p) override { draws += static_cast<int>(p.Draws.size()); }
    void EndFrame() override {}
    int draws = 0;
};

// Sets up its own engine instead of using the fixture, whose recorder stores each draw and would
// allocate while doing so.
TEST(PipelineAllocation, SteadyFramesAllocateNothing) {
    // With the counter off, the check for zero would pass without having measured anything.
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    Engine engine;
    CountingBackend backend;
    RenderSystem system(backend);
    system.SetScreenSize(320, 180);
    system.Install(engine);
    auto shader = MakeShader("s", "#pragma vesk tags RenderType=Opaque");
    auto quad = MakeQuadMesh();
    Material mat(shader.get()), inst(shader.get());
    inst.EnableInstancing = true;
    Scene& s = engine.ActiveScene();
    Entity& ce = s.CreateEntity("cam");
    ce.GetTransform().SetPosition({0, 30, -30});
    ce.GetTransform().LookAt({0, 0, 0});
    Camera& cam = ce.AddComponent<Camera>();
    cam.IsMain = true;
    Entity& sun = s.CreateEntity("sun");
    sun.GetTransform().SetEulerAngles({50, 0, 0});
    sun.AddComponent<Light>();
    for (int i = 0; i < 50; ++i) {
        Entity& e = s.CreateEntity("r");
        e.GetTransform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
        // Odd renderers get the plain material and even ones the instancing material, 25 each, so
        // both single draws and batching are part of the measurement.
        e.AddComponent<MeshRenderer>(quad.get(), i % 2 ? &mat : &inst);
    }
    PropertySet props;
    std::vector<glm::mat4> m(500, glm::mat4(1.0f));
    glm::vec4 blobs[120] = {};
    // Fills all the queues the way a game frame would: 20 draws with arrays, one instanced draw of
    // 500 and an overlay. They are queued before engine.Frame, which renders them. The ASSERT only
    // leaves this lambda, not the test.
    auto frame = [&]() {
        RenderWorld& w = RenderWorld::Of(s);
        for (int i = 0; i < 20; ++i) {
            props.Clear();
            props.SetVectorArray("Blobs", blobs, 120);
            props.SetInt("BlobCount", i);
            w.DrawMesh(*quad, glm::mat4(1.0f), mat, 0, &cam, &props);
        }
        w.DrawMeshInstanced(*quad, inst, m.data(), 500, &props);
        w.DrawOverlay(*quad, mat, glm::mat4(1.0f), &props);
        ASSERT_TRUE(engine.Frame(1.0 / 30));
    };
    // The first frames may allocate while buffers grow to the size this load needs. The scope has
    // to open after them, or that growth would be counted.
    for (int i = 0; i < 3; ++i) frame();
    AllocScope scope;
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(scope.Delta(), 0u);
    // Guards against a hollow pass: a pipeline that drew nothing would not allocate either.
    EXPECT_GT(backend.draws, 0);
}

}  // namespace
}  // namespace vesk::test
