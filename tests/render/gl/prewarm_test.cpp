// Preparation of a scene's draws: after RenderPipeline::Prewarm, play links no program, also for
// renderers that only appear later, in the shadow pass and under a replacement shader.
#include "gl_fixture.h"

namespace vesk::test {
namespace {

class PrewarmTest : public GlScene {
protected:
    // A lit scene with shadows, an instanced crowd, and a renderer that is switched on later.
    void Build() {
        Camera& cam = AddCamera("cam", {0, 6, -10}, {0, 0, 0});
        cam.IsMain = true;
        Entity& sun = S().CreateEntity("sun");
        sun.GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(50, 30, 0))));
        sun.AddComponent<Light>().Shadows = LightShadows::Hard;
        Mesh& box = MakeMesh("cube");
        Mesh& sphere = MakeMesh("sphere");
        Material& crowd = MakeMaterial("lit", {0.8f, 0.2f, 0.2f, 1});
        crowd.EnableInstancing = true;
        for (int i = 0; i < 4; ++i) AddRenderer("crowd", box, crowd, {static_cast<float>(i) - 2, 0, 0});
        Material& glass = MakeMaterial("transparent", {0.2f, 0.4f, 1, 0.5f});
        AddRenderer("glass", sphere, glass, {0, 1, 2});
        Material& textured = MakeMaterial("unlit", {1, 1, 1, 1});
        textured.EnableKeyword("TEXTURED");
        late = &AddRenderer("late", sphere, textured, {1, 0, -2}).GetEntity();
        late->SetActive(false);
    }
    Entity* late = nullptr;
};

TEST_F(PrewarmTest, PlayLinksNoProgramOnceTheSceneIsPrepared) {
    Build();
    system->Prewarm(engine);
    const int prepared = backend->Counters().ProgramLinks;
    EXPECT_GT(prepared, 3);  // shadow casters, lit with shadows, instanced, transparent, sky, unlit
    Frame(2);
    late->SetActive(true);
    Frame(2);
    EXPECT_EQ(backend->ProgramLinksInFrames(), 0);
    EXPECT_EQ(backend->Counters().ProgramLinks, prepared);
}

TEST_F(PrewarmTest, WithoutPreparationTheFirstDrawsLink) {
    Build();
    Frame(1);
    const int first = backend->ProgramLinksInFrames();
    EXPECT_GT(first, 0);
    late->SetActive(true);
    Frame(1);
    EXPECT_GT(backend->ProgramLinksInFrames(), first);  // the late renderer's variant
}

TEST_F(PrewarmTest, ReplacementShadersArePrepared) {
    Build();
    Camera& cam = *Camera::Main();
    cam.SetReplacementShader(Find("unlit"), "RenderType");
    system->Prewarm(engine);
    late->SetActive(true);
    Frame(2);
    EXPECT_EQ(backend->ProgramLinksInFrames(), 0);
}

TEST_F(PrewarmTest, TheCameraStepPreparesANewSceneItselfWhenAsked) {
    Build();
    system->PrewarmScenes = true;
    Frame(1);
    late->SetActive(true);
    Frame(1);
    EXPECT_EQ(backend->ProgramLinksInFrames(), 0);
}

}  // namespace
}  // namespace vesk::test
