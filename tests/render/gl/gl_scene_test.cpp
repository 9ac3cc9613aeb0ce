// The GL backend on a headless context: lighting and shadows of instanced meshes, off-screen
// targets sampled by later cameras, replacement shaders, and values captured per draw.
#include <cmath>

#include "gl_fixture.h"
#include "platform/base/alloc_counter.h"
#include "platform/debug/debug_lines.h"
#include "platform/fx/particle_system.h"
#include "platform/scene/layers.h"
#include "platform/scene/transform.h"

namespace vesk::test {
namespace {

// Renders small scenes through the whole engine and checks single pixels of the result. A typical
// test sets up a camera and meshes, adds renderers or queues draws in the late step, runs a frame
// and projects a known world point to find the pixel to read. Colours and positions are chosen so
// that a wrong result gives a clearly different value. Queued draws last one frame, so OnLate
// issues them again each time. Its lambdas refer to locals of the test, which must stay alive
// while frames run.
class GlSceneTest : public GlScene {};

// Cubes rest on a grey floor under one light. The test reads their tops, the floor in their
// shadows and the floor beside them, then turns shadows off and reads one shadowed place again.
TEST_F(GlSceneTest, LitShadowedInstancedCubesSeenFromAbove) {
    Mesh& plane = MakeMesh("plane", MeshParams().Set("width", 60).Set("depth", 60));
    Mesh& cube = MakeMesh("cube", MeshParams().Set("size", 2));
    Material& ground = MakeMaterial("lit", {0.8f, 0.8f, 0.8f, 1});
    Material& red = MakeMaterial("lit", {0.9f, 0.15f, 0.1f, 1});
    AddRenderer("ground", plane, ground, {0, 0, 0});
    Camera& cam = AddCamera("main", {0, 26, -14}, {0, 0, 0});
    cam.IsMain = true;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    Entity& sun = S().CreateEntity("sun");
    // Down and towards the camera: shadows fall on the visible side of the cubes.
    sun.GetTransform().SetEulerAngles({50, 180, 0});
    Light& light = sun.AddComponent<Light>();
    light.Color = {1, 1, 1, 1};
    // Full strength removes all of the direct light in shadow, which leaves the ambient part as an
    // exact value to test.
    light.ShadowStrength = 1.0f;
    World().Settings.AmbientColor = {0.3f, 0.3f, 0.3f, 1};
    std::vector<glm::mat4> cubes;
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) {
            glm::mat4 m(1.0f);
            // The fourth column of a matrix is its translation. A height of 1 sets a cube with
            // sides of 2 on the floor.
            m[3] = glm::vec4(static_cast<float>(x) * 7.0f, 1.0f, static_cast<float>(z) * 7.0f, 1.0f);
            cubes.push_back(m);
        }
    // 8 units from the nearest visible cube, so that its shadow falls on floor that would
    // otherwise be lit.
    glm::mat4 ghost(1.0f);
    ghost[3] = glm::vec4(15, 1, 0, 1);
    OnLate([&]() {
        World().DrawMeshInstanced(cube, red, cubes.data(), static_cast<int>(cubes.size()));
        // Casts a shadow, is not seen.
        World().DrawMesh(cube, ghost, red, 0, nullptr, nullptr, ShadowCasting::ShadowsOnly);
    });
    Frame();
    Save("lit_shadowed");

    // The light's direction carries a point on a top face, at height 2, to the floor when scaled
    // by 2 / -dir.y. With the sun at 50 degrees that is a shift of about 1.68 units, which clears
    // the cube's side at 1 unit.
    const glm::vec3 dir = light.Direction();
    for (const glm::mat4& m : cubes) {
        const glm::vec3 c(m[3]);
        // The top face: lit red (ambient + n.l of the light).
        const Rgba top = At(cam.WorldToScreenPoint(c + glm::vec3(0, 1, 0)));
        EXPECT_GT(top.r, 150) << Describe(top);
        EXPECT_LT(top.g, 60) << Describe(top);
        // The ground where the top face's shadow falls, and lit ground beside the cube.
        const glm::vec3 shadowed = c + glm::vec3(0, 1, 0) + dir * (2.0f / -dir.y);
        const Rgba dark = At(cam.WorldToScreenPoint(shadowed));
        // 3.2 units sideways is past the cube's own side at 1 and short of a neighbour's side at
        // 6.
        const Rgba lit = At(cam.WorldToScreenPoint(c + glm::vec3(3.2f, -1, 0)));
        // Floor colour 0.8 times ambient 0.3 times 255 is 61.2.
        EXPECT_TRUE(Near(dark, 61, 61, 61, 10)) << "shadowed ground " << Describe(dark);  // ambient only
        EXPECT_GT(lit.r, dark.r + 80) << Describe(lit) << " vs " << Describe(dark);
        // The floor, the light and the ambient colour are all grey, so the red and blue channels
        // must agree.
        EXPECT_NEAR(lit.r, lit.b, 3);
    }
    const glm::vec3 g(ghost[3]);
    const Rgba ghostTop = At(cam.WorldToScreenPoint(g + glm::vec3(0, 1, 0)));
    // A visible cube would show far more red than blue, while the floor seen in its place has them
    // equal.
    EXPECT_LT(ghostTop.r - ghostTop.b, 20) << "a shadows-only draw is not seen " << Describe(ghostTop);
    const Rgba ghostShadow = At(cam.WorldToScreenPoint(g + glm::vec3(0, 1, 0) + dir * (2.0f / -dir.y)));
    EXPECT_TRUE(Near(ghostShadow, 61, 61, 61, 10)) << "but it casts its shadow " << Describe(ghostShadow);
    // No shadow map: the same point is lit.
    light.Shadows = LightShadows::None;
    Frame();
    // x is the outer loop and z the inner one, so index 4 is the cube at the origin.
    const glm::vec3 c0(cubes[4][3]);
    const Rgba unshadowed = At(cam.WorldToScreenPoint(c0 + glm::vec3(0, 1, 0) + dir * (2.0f / -dir.y)));
    EXPECT_GT(unshadowed.r, 140) << Describe(unshadowed);
}

// Two cameras run in one frame: the first draws into a texture, and the second shows that texture
// on a quad. Complementary culling masks keep the green quad out of the second view, so green on
// the screen must have come through the target.
TEST_F(GlSceneTest, ATargetWrittenByOneCameraIsSampledByALaterOne) {
    const int hidden = Layers::Current().NameToLayer("Drop");
    RenderTarget target(64, 64, 16);
    target.Name = "target";
    Mesh& quad = MakeMesh("plane", MeshParams().Set("width", 4).Set("depth", 4));
    Material& green = MakeMaterial("unlit", {0, 1, 0, 1});
    Material& shows = MakeMaterial("unlit", {1, 1, 1, 1});
    shows.EnableKeyword("TEXTURED");
    shows.SetTexture("_MainTex", &target);
    // The first camera sees only the small green quad, over blue.
    Camera& off = AddCamera("off", {0, 10, 0}, {0, 0, 0.001f}, 0);
    off.Projection = ProjectionMode::Orthographic;
    off.OrthographicSize = 4;
    off.TargetTexture = &target;
    off.Clear = ClearMode::Color;
    off.BackgroundColor = {0, 0, 1, 1};
    // A mask has one bit per layer: this camera sees the hidden layer alone, and the main one sees
    // all but that.
    off.CullingMask = 1u << hidden;
    AddRenderer("green", quad, green, {0, 0, 0}, hidden);
    // The second shows the target on a big quad somewhere else, and cannot see the green one.
    Mesh& screenQuad = MakeMesh("plane", MeshParams().Set("width", 16).Set("depth", 16));
    AddRenderer("display", screenQuad, shows, {100, 0, 0});
    // The greater depth puts this camera after the first, so the target is already filled when it
    // is sampled.
    Camera& main = AddCamera("main", {100, 20, 0}, {100, 0, 0.001f}, 1);
    main.Projection = ProjectionMode::Orthographic;
    main.OrthographicSize = 9;
    main.Clear = ClearMode::Color;
    main.BackgroundColor = {0, 0, 0, 1};
    main.CullingMask = ~(1u << hidden);
    Frame();
    Save("target_sampled");
    const Rgba centre = At(main.WorldToScreenPoint({100, 0, 0}));
    EXPECT_TRUE(Near(centre, 0, 255, 0)) << Describe(centre);
    // 6 units off the centre on the display is 3 units off in the target: outside the quad.
    const Rgba edge = At(main.WorldToScreenPoint({106, 0, 0}));
    EXPECT_TRUE(Near(edge, 0, 0, 255)) << Describe(edge);
    // z = 8.6 is past the display's edge at 8 but inside the view's half height of 9, so the
    // camera's own background shows there.
    const Rgba outside = At(main.WorldToScreenPoint({100, 0, 8.6f}));
    EXPECT_TRUE(Near(outside, 0, 0, 0)) << Describe(outside);
    // The target kept its own image.
    std::vector<std::uint8_t> t;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->ReadPixels(&target, t, w, h));
    // The target spans 8 units over 64 pixels, so the 4-unit quad covers pixels 16 to 48: the
    // centre is green and the corner is background.
    EXPECT_TRUE(Near(At(t, w, 32, 32), 0, 255, 0));
    EXPECT_TRUE(Near(At(t, w, 2, 2), 0, 0, 255));
}

TEST_F(GlSceneTest, ATargetFirstSampledInThePassLeavesTheRestOfThePassOnTheScreen) {
    // No camera renders into the target before this pass samples it, so the target is made in the
    // middle of the pass; the red quad drawn after it must still reach the screen.
    RenderTarget target(32, 32, 24);
    target.Name = "late target";
    Mesh& quad = MakeMesh("plane", MeshParams().Set("width", 4).Set("depth", 4));
    Material& shows = MakeMaterial("unlit", {1, 1, 1, 1});
    shows.EnableKeyword("TEXTURED");
    shows.SetTexture("_MainTex", &target);
    Material& red = MakeMaterial("unlit", {1, 0, 0, 1});
    AddRenderer("display", quad, shows, {-4, 0, 0});
    AddRenderer("red", quad, red, {4, 0, 0});
    Camera& main = AddCamera("main", {0, 20, 0}, {0, 0, 0.001f}, 1);
    main.Projection = ProjectionMode::Orthographic;
    // The half width is 6 * 160 / 90, about 10.7 units, so the quads at -4 and 4 are both in view.
    main.OrthographicSize = 6;
    main.Clear = ClearMode::Color;
    main.BackgroundColor = {0, 0, 0, 1};
    Frame();
    const Rgba onRed = At(main.WorldToScreenPoint({4, 0, 0}));
    EXPECT_TRUE(Near(onRed, 255, 0, 0)) << Describe(onRed);
}

// Four boxes stand side by side under a camera that swaps their shaders for a flat white one. A
// box may be left out for either of two reasons, its layer or its RenderType tag, and both are
// covered.
TEST_F(GlSceneTest, AReplacementPassDrawsMatchingObjectsOutsideExcludedLayers) {
    const Layers& layers = Layers::Current();
    std::string error;
    // The include is resolved through the library's reader, so the test shader uses the same
    // shared declarations as the shader files. The camera is given a bare pointer to it later, so
    // it has to outlive the frame.
    auto flat = Shader::FromSource(
        "flat",
        "#pragma vesk tags RenderType=Opaque\n#include \"vesk.inc.glsl\"\n#pragma vesk vertex\n"
        "void main() { gl_Position = vk_MatrixVP * (VkObjectToWorld() * vec4(vk_Position, 1.0)); }\n"
        "#pragma vesk fragment\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n",
        [](const std::string& n, std::string& out) { return ShaderLibrary::Current().ReadFile(n, out); },
        &error);
    ASSERT_TRUE(flat) << error;
    Mesh& box = MakeMesh("cube", MeshParams().Set("size", 2));
    Material& lit = MakeMaterial("lit", {0.2f, 0.4f, 0.9f, 1});
    Material& glass = MakeMaterial("transparent", {1, 0, 0, 0.5f});
    // The positions, names and expected results share one index, so the three arrays must keep the
    // same order.
    const float xs[4] = {-6, -2, 2, 6};
    AddRenderer("plain", box, lit, {xs[0], 0, 0}, 0);
    AddRenderer("character", box, lit, {xs[1], 0, 0}, layers.NameToLayer("Character"));
    AddRenderer("sphere", box, lit, {xs[2], 0, 0}, layers.NameToLayer("DepthSphere"));
    // On layer 0 like the plain box, so the culling mask lets it through and its exclusion must
    // come from the tag match.
    AddRenderer("glass", box, glass, {xs[3], 0, 0}, 0);
    RenderTarget depth(W, H, 16);
    Camera& cam = AddCamera("SceneDepthCamera", {0, 0, -12}, {0, 0, 0});
    cam.TargetTexture = &depth;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 0};
    cam.CullingMask = ~layers.GetMask({"DepthSphere", "BlobCube", "Sphere Node", "Character"});
    cam.SetReplacementShader(flat.get(), "RenderType");
    Frame();
    std::vector<std::uint8_t> t;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->ReadPixels(&depth, t, w, h));
    const char* names[4] = {"plain", "character", "sphere", "glass"};
    const bool drawn[4] = {true, false, false, false};
    for (int i = 0; i < 4; ++i) {
        // z = -1 is the face towards the camera, which stands at z = -12.
        const glm::vec3 sp = cam.WorldToScreenPoint({xs[i], 0, -1});
        const Rgba c = At(t, w, static_cast<int>(sp.x), static_cast<int>(sp.y));
        if (drawn[i])
            EXPECT_TRUE(Near(c, 255, 255, 255, 1)) << names[i] << " " << Describe(c);
        else
            EXPECT_TRUE(Near(c, 0, 0, 0, 1)) << names[i] << " " << Describe(c);
    }
}

// One property set is changed between draws of the same frame. Values must be captured when a draw
// is issued: if they were read from the set at render time, all quads would come out blue, the
// last colour written.
TEST_F(GlSceneTest, EachDrawKeepsTheValuesItsSetHadWhenIssued) {
    Mesh& quad = MakeMesh("plane", MeshParams().Set("width", 2).Set("depth", 2));
    Material& mat = MakeMaterial("unlit", {1, 1, 1, 1});
    Camera& cam = AddCamera("main", {0, 10, 0}, {0, 0, 0.001f});
    cam.Projection = ProjectionMode::Orthographic;
    // The quads are 2 wide and 2.5 apart, which leaves gaps of 0.5 for the background check, and
    // all fit in a view about 10.7 wide.
    cam.OrthographicSize = 3;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    PropertySet set;
    auto at = [](float x) {
        glm::mat4 m(1.0f);
        m[3] = glm::vec4(x, 0, 0, 1);
        return m;
    };
    OnLate([&]() {
        set.Clear();
        set.SetColor("_Color", {1, 0, 0, 1});
        World().DrawMesh(quad, at(-2.5f), mat, 0, &cam, &set);
        set.SetColor("_Color", {0, 1, 0, 1});
        World().DrawMesh(quad, at(0), mat, 0, &cam, &set);
        set.Clear();  // an empty set: the material's own colour
        World().DrawMesh(quad, at(2.5f), mat, 0, &cam, &set);
        set.SetColor("_Color", {0, 0, 1, 1});  // after the last draw
    });
    Frame();
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({-2.5f, 0, 0})), 255, 0, 0));
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({0, 0, 0})), 0, 255, 0));
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({2.5f, 0, 0})), 255, 255, 255));
    // A missing draw leaves the background.
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({-1.25f, 0, 1.5f})), 0, 0, 0));
}

// The _Center property alone decides where the ground is bright. The test reads two fixed points,
// moves the centre from one to the other and expects the readings to swap.
TEST_F(GlSceneTest, TheGroundsLitPoolFollowsItsCenter) {
    Mesh& plane = MakeMesh("plane", MeshParams().Set("width", 200).Set("depth", 200));
    Material& mat = MakeMaterial("ground", {0.5f, 0.5f, 0.5f, 1});
    MeshRenderer& ground = AddRenderer("ground", plane, mat, {0, 0, 0});
    Camera& cam = AddCamera("main", {0, 50, 0}, {0, 0, 0.001f});
    cam.Projection = ProjectionMode::Orthographic;
    cam.OrthographicSize = 40;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    // Both sample points sit in the middle of tiles of the same shade, away from the seams and
    // from the ring under the hero, so only the distance to the centre tells them apart.
    const glm::vec3 west{-14, 0, 2};
    const glm::vec3 east{34, 0, 2};
    // Also checks that the ground is neutral grey, so that one channel can stand for the
    // brightness.
    auto brightness = [&](glm::vec3 p) {
        const Rgba c = At(cam.WorldToScreenPoint(p));
        EXPECT_NEAR(c.r, c.b, 2) << Describe(c);
        return c.r;
    };
    PropertySet block;
    // West is 4 units from this centre and east is 52. After the move to x = 30, east is 4 units
    // away and west is 44, so near and far trade places.
    block.SetVector("_Center", {-18, 0, 2, 0});
    ground.SetPropertyBlock(block);
    Frame();
    Save("ground_pool_west");
    const int litWest = brightness(west);
    const int shadedEast = brightness(east);
    EXPECT_GT(litWest, 140);
    EXPECT_GT(litWest, shadedEast * 3 / 2) << "near the centre the ground is lit, far off it is shaded";
    // The hero walks east: the pool goes with it.
    block.SetVector("_Center", {30, 0, 2, 0});
    // The changed block is handed over again so that the renderer takes the new centre.
    ground.SetPropertyBlock(block);
    Frame();
    EXPECT_NEAR(brightness(east), litWest, 3);
    EXPECT_NEAR(brightness(west), shadedEast, 3);
    // Closer in, the ring just around the centre stands out from the pool inside it.
    cam.GetTransform().SetPosition({30, 50, 2});
    cam.OrthographicSize = 8;
    Frame();
    // Dividing by the square root of 2 puts the point on the diagonal at exactly 2.2 units from
    // the centre. The inner sample, one unit off on both axes, is about 1.41 away.
    const float r = 2.2f / std::sqrt(2.0f);
    const Rgba ring = At(cam.WorldToScreenPoint({30 + r, 0, 2 + r}));
    const Rgba inside = At(cam.WorldToScreenPoint({31, 0, 3}));
    EXPECT_GT(ring.r, inside.r + 20) << Describe(ring) << " vs " << Describe(inside);
}

// Three draws in one frame send different arrays through the same block. The fragment colour
// depends on the count, on the array entry it selects and on the last entry of the other array, so
// a short or shared upload changes a pixel.
TEST_F(GlSceneTest, LargeArraysTravelInUniformBlocksPerDraw) {
    // The layout the blob shaders use: 120-entry arrays and a count in a uniform block.
    std::string error;
    // Under std140 each vec4 takes 16 bytes, so an array is 1920 bytes long. BlobCount then sits
    // at byte 3840 and Scale right behind it at 3844.
    auto blocky = Shader::FromSource(
        "blocky",
        "#include \"vesk.inc.glsl\"\n"
        "layout(std140) uniform BlobData {\n  vec4 Blobs[120];\n  vec4 BlobColors[120];\n  int BlobCount;\n  "
        "float Scale;\n};\n"
        "#pragma vesk vertex\n"
        "void main() { gl_Position = vk_MatrixVP * (VkObjectToWorld() * vec4(vk_Position, 1.0)); }\n"
        "#pragma vesk fragment\nout vec4 o;\n"
        "void main() { o = BlobCount > 0 ? BlobColors[BlobCount - 1] * Scale + Blobs[119] : vec4(1.0); }\n",
        [](const std::string& n, std::string& out) { return ShaderLibrary::Current().ReadFile(n, out); },
        &error);
    ASSERT_TRUE(blocky) << error;
    Material mat(blocky.get(), "blocky");
    mat.SetFloat("Scale", 1.0f);  // a block member from the material
    Mesh& quad = MakeMesh("plane", MeshParams().Set("width", 2).Set("depth", 2));
    Camera& cam = AddCamera("main", {0, 10, 0}, {0, 0, 0.001f});
    cam.Projection = ProjectionMode::Orthographic;
    cam.OrthographicSize = 3;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    PropertySet set;
    // Both vectors are reused for all draws, so a draw that did not keep its own values would show
    // the contents written last.
    std::vector<glm::vec4> colors(120, glm::vec4(0)), blobs(120, glm::vec4(0));
    auto at = [](float x) {
        glm::mat4 m(1.0f);
        m[3] = glm::vec4(x, 0, 0, 1);
        return m;
    };
    OnLate([&]() {
        for (int k = 0; k < 3; ++k) {
            set.Clear();
            const int count = 40 * k + 40;  // 40, 80, 120
            colors.assign(120, glm::vec4(0));
            // The comparisons become 1 or 0, which gives red, green and blue in turn. The colour
            // sits at the entry the shader reads, and the rest are zero, so a wrong count would
            // lose it.
            colors[static_cast<std::size_t>(count - 1)] = glm::vec4(k == 0, k == 1, k == 2, 1);
            // Adds 0.2 red through the very last array entry in the third draw alone. It arrives
            // as 0.2 * 255 = 51, which is the red expected below.
            blobs[119] = k == 2 ? glm::vec4(0.2f, 0, 0, 0) : glm::vec4(0);
            set.SetVectorArray("BlobColors", colors.data(), 120);
            set.SetVectorArray("Blobs", blobs.data(), 120);
            set.SetInt("BlobCount", count);
            World().DrawMesh(quad, at(2.5f * static_cast<float>(k - 1)), mat, 0, &cam, &set);
        }
    });
    Frame();
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({-2.5f, 0, 0})), 255, 0, 0, 2))
        << Describe(At(cam.WorldToScreenPoint({-2.5f, 0, 0})));
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({0, 0, 0})), 0, 255, 0, 2));
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({2.5f, 0, 0})), 51, 0, 255, 2))
        << Describe(At(cam.WorldToScreenPoint({2.5f, 0, 0})));
}

// An overlay's vertices are in pixels, so the image can be checked at literal coordinates without
// projecting through the camera.
TEST_F(GlSceneTest, OverlaysDrawInPixelsOverTheCamerasWithScissor) {
    Camera& cam = AddCamera("main", {0, 10, 0}, {0, 0, 0.001f});
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    Mesh quad("pixels");
    // The quad covers x 10 to 70 and y 10 to 50, and the clip ends at x = 40. Of the samples, (20,
    // 30) is inside both, (50, 30) is cut by the clip, and (20, 60) is inside the clip but above
    // the quad.
    quad.Data().vertices = {{10, 10, 0}, {70, 10, 0}, {70, 50, 0}, {10, 50, 0}};
    quad.Data().uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.Data().colors = {glm::vec4(1), glm::vec4(1), glm::vec4(1), glm::vec4(1)};
    quad.Data().indices = {0, 1, 2, 0, 2, 3};
    quad.Apply();
    Material& ui = MakeMaterial("overlay", {1, 0.5f, 0, 1});
    PixelRect clip{0, 0, 40, 90};
    OnLate([&]() { World().DrawOverlay(quad, ui, glm::mat4(1.0f), nullptr, &clip); });
    Frame();
    EXPECT_TRUE(Near(At(20, 30), 255, 128, 0, 2)) << Describe(At(20, 30));
    EXPECT_TRUE(Near(At(50, 30), 0, 0, 0)) << "cut by the scissor";
    EXPECT_TRUE(Near(At(20, 60), 0, 0, 0)) << "above the quad";
}

TEST_F(GlSceneTest, ParticlesFaceTheCamera) {
    // An oblique view along (-8, -5, 8), so that no world axis lines up with it and a quad aligned
    // to the world would not face the camera.
    Camera& cam = AddCamera("main", {8, 6, -8}, {0, 1, 0});
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    Entity& e = S().CreateEntity("effect");
    e.GetTransform().SetPosition({0, 1, 0});
    ParticleSystem& p = e.AddComponent<ParticleSystem>();
    // A single particle at time 0. With no speed and no spawn radius it stays at the emitter, so
    // its place on the screen is known.
    p.Bursts = {{0.0f, 1}};
    p.Duration = 10;
    p.SpeedMin = p.SpeedMax = 0;
    p.ShapeRadius = 0;
    p.SizeMin = p.SizeMax = 2;
    p.LifetimeMin = p.LifetimeMax = 10;
    p.StartColor = {1, 0, 0, 1};
    p.ColorAtDeath = glm::vec4(1);
    // Two frames are about 0.07 s of a 10 s life, so the particle must still show its start
    // colour.
    Frame(2);
    const glm::vec3 c = cam.WorldToScreenPoint({0, 1, 0});
    EXPECT_TRUE(Near(At(c), 255, 0, 0, 4)) << Describe(At(c));
    // 0.6 units off the centre along the camera's right and up: inside the dot whichever way it
    // is seen; along the camera's forward the quad has no depth, so nothing shows past its edge.
    const Transform& t = cam.GetTransform();
    // A size of 2 reaches 1 unit from the centre: 0.55 along the camera's right and up is inside,
    // and 1.2 is outside.
    EXPECT_GT(At(cam.WorldToScreenPoint(glm::vec3(0, 1, 0) + t.Right() * 0.55f)).r, 150);
    EXPECT_GT(At(cam.WorldToScreenPoint(glm::vec3(0, 1, 0) + t.Up() * 0.55f)).r, 150);
    EXPECT_LT(At(cam.WorldToScreenPoint(glm::vec3(0, 1, 0) + t.Right() * 1.2f)).r, 10);
}

// Rebuilds a mesh of constant size at a new place in every frame. The pixels show that the new
// vertices arrive, and the counters show that the existing buffers are reused.
TEST_F(GlSceneTest, AMeshRebuiltEveryFrameIsUpdatedInPlace) {
    Camera& cam = AddCamera("main", {0, 10, 0}, {0, 0, 0.001f});
    cam.Projection = ProjectionMode::Orthographic;
    cam.OrthographicSize = 4;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    Mesh mesh("moving");
    Material& mat = MakeMaterial("unlit", {1, 1, 0, 1});
    float x = -3;
    OnLate([&]() {
        // A region mesh made anew each frame, as the blob renderer does: same size, new place.
        mesh.Clear();
        MeshGenerators::Plane(mesh.Data(), 1, 1, 2);
        // x is read through the reference when the late step runs, so the loop below moves the
        // mesh by changing its own counter.
        for (auto& v : mesh.Data().vertices) v.x += x;
        mesh.Apply();
        World().DrawMesh(mesh, glm::mat4(1.0f), mat, 0, &cam);
    });
    // These frames at x = -3 let the buffers and the pixel storage be created before the counters
    // are reset.
    Frame(3);
    backend->ResetCounters();
    const std::uint64_t before = AllocCounter::Count();
    // Runs for -2, -1, 0, 1 and 2, so five frames and five uploads. The mesh is 1 wide, so the
    // place one unit back must be empty again.
    for (x = -2; x < 3; x += 1.0f) {
        Frame();
        EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({x, 0, 0})), 255, 255, 0)) << "at " << x;
        EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({x - 1, 0, 0})), 0, 0, 0)) << "left behind at " << x - 1;
    }
    EXPECT_EQ(backend->Counters().MeshBufferAllocations, 0);
    EXPECT_EQ(backend->Counters().BufferUploads, 5);
    // Reading pixels back resizes the test's own buffer only the first time.
    if (AllocCounter::Active()) {
        EXPECT_EQ(AllocCounter::Count() - before, 0u);
    }
}

TEST_F(GlSceneTest, ChangedTextureRegionsReachTheGpu) {
    Camera& cam = AddCamera("main", {0, 10, 0}, {0, 0, 0.001f});
    cam.Projection = ProjectionMode::Orthographic;
    cam.OrthographicSize = 2;
    cam.Clear = ClearMode::Color;
    Texture tex(4, 4);
    // Nearest filtering keeps the single changed texel from blending with its blue neighbours.
    tex.Filter = FilterMode::Nearest;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex.SetPixel(x, y, {0, 0, 1, 1});
    tex.Apply();
    Mesh& quad = MakeMesh("plane", MeshParams().Set("width", 4).Set("depth", 4));
    Material& mat = MakeMaterial("unlit", {1, 1, 1, 1});
    mat.EnableKeyword("TEXTURED");
    mat.SetTexture("_MainTex", &tex);
    AddRenderer("quad", quad, mat, {0, 0, 0});
    Frame();
    // uv (u, v) of the plane is world (x, z) from -2..2; texel (3, 3) covers x, z in 1..2.
    const glm::vec3 corner = cam.WorldToScreenPoint({1.5f, 0, 1.5f}),
                    other = cam.WorldToScreenPoint({-1.5f, 0, -1.5f});
    EXPECT_TRUE(Near(At(corner), 0, 0, 255)) << Describe(At(corner));
    // Changing the pixel edits the CPU copy, and ApplyRegion marks just that texel for upload. The
    // opposite corner is read as well, since a region written to the wrong place or over the whole
    // texture could spoil it.
    tex.SetPixel(3, 3, {1, 0, 0, 1});
    tex.ApplyRegion(3, 3, 1, 1);
    Frame();
    EXPECT_TRUE(Near(At(corner), 255, 0, 0)) << Describe(At(corner));
    EXPECT_TRUE(Near(At(other), 0, 0, 255)) << Describe(At(other));
    EXPECT_EQ(backend->Counters().TextureUploads, 3);  // the screen target, the texture, its region
}

// The same line is added in both frames, first with debug lines off and then on, so the switch is
// the one thing that differs.
TEST_F(GlSceneTest, DebugLinesReachTheMainCameraOnlyWhenEnabled) {
    Camera& cam = AddCamera("main", {0, 10, 0}, {0, 0, 0.001f});
    cam.IsMain = true;
    cam.Projection = ProjectionMode::Orthographic;
    cam.OrthographicSize = 4;
    cam.Clear = ClearMode::Color;
    cam.BackgroundColor = {0, 0, 0, 1};
    Mesh& box = MakeMesh("cube", MeshParams().Set("size", 2));
    Material& grey = MakeMaterial("unlit", {0.5f, 0.5f, 0.5f, 1});
    AddRenderer("box", box, grey, {0, 0, 0});
    OnLate([]() { DebugLines::AddLine({-5, 0, 0.5f}, {5, 0, 0.5f}, {1, 0, 0, 1}); });
    Frame();
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({-3, 0, 0.5f})), 0, 0, 0)) << "off: nothing drawn";
    DebugLines::SetEnabled(true);
    Frame();
    // Over the background and over the box: lines are drawn on top.
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({-3, 0, 0.5f})), 255, 0, 0, 2))
        << Describe(At(cam.WorldToScreenPoint({-3, 0, 0.5f})));
    // The line runs at y = 0 through the inside of the box, whose top is at y = 1, so depth
    // testing against the box would hide it here.
    EXPECT_TRUE(Near(At(cam.WorldToScreenPoint({0, 0, 0.5f})), 255, 0, 0, 2));
    // One line, although it was added in both frames: the one from the disabled frame does not
    // turn up later.
    EXPECT_EQ(system->Pipeline().Stats().DebugLines, 1);
    // The switch is static and outlives the test, so it is turned off again for tests that run
    // later in the same process.
    DebugLines::SetEnabled(false);
}

}  // namespace
}  // namespace vesk::test
