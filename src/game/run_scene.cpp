#include "game/run_scene.h"

#include <vector>

#include "blobrender/multi_blob_renderer.h"
#include "blobs/blob_playground.h"
#include "game/autoplay_pilot.h"
#include "game/content_stand_ins.h"
#include "game/game_components.h"
#include "game/run_recorder.h"
#include "platform/anim/animation_instancing.h"
#include "platform/base/errors.h"
#include "platform/render/shader.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "platform/ui/floating_stick.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace vesk {

ContentSummary LoadGameContent(const std::filesystem::path& assetsDir, Engine& engine) {
    RegisterGameComponents();
    // Materials find their shaders here, also headless (where nothing is compiled).
    ShaderLibrary::Current().SetDirectory((assetsDir / "shaders").string());
    AnimationDataStore::SetDefaultPath((assetsDir / "Android" / "animationtexture").string());
    ContentSummary summary = LoadContent(assetsDir, &engine);
    BakeTemplates(TemplateStore::Current());
    return summary;
}

namespace {
// The on-screen stick: a press anywhere on the screen that is not on another widget makes it
// appear there; the hero's controller finds it in the scene.
void AddStick(Scene& scene) {
    Entity& canvas = scene.CreateEntity("Stick Canvas");
    canvas.AddComponent<UiRect>();
    canvas.AddComponent<UiCanvas>();
    Entity& area = scene.CreateEntity("Stick Area", &canvas.GetTransform());
    area.AddComponent<UiRect>().Stretch();
    auto part = [&scene](const char* name, Entity& parent, float size, float alpha) -> UiRect& {
        Entity& e = scene.CreateEntity(name, &parent.GetTransform());
        UiRect& r = e.AddComponent<UiRect>();
        r.Place({0.5f, 0.5f}, {0, 0}, {size, size});
        UiImage& image = e.AddComponent<UiImage>();
        image.Color = {1.0f, 1.0f, 1.0f, alpha};
        image.RaycastTarget = false;
        return r;
    };
    UiRect& ring = part("Stick Ring", area, 260.0f, 0.25f);
    UiRect& knob = part("Stick Knob", ring.GetEntity(), 110.0f, 0.55f);
    FloatingStick& stick = area.AddComponent<FloatingStick>();
    stick.Background = &ring;
    stick.Handle = &knob;
}
}  // namespace

void BuildRunScene(Scene& scene, const RunSceneOptions& options) {
    const Entity* root = TemplateStore::Current().Find("RunScene");
    if (!root) throw NullReferenceError("content has no \"RunScene\" template");
    scene.Instantiate(*root);
    ApplyBlobRenderSettings(scene, options.blobRender);
    AddStick(scene);
    Entity& run = scene.CreateEntity("Run Recorder");
    run.AddComponent<RunRecorder>();
    if (options.autoplay) scene.CreateEntity("Autoplay Pilot").AddComponent<AutoplayPilot>();
}

void ApplyBlobRenderSettings(Scene& scene, const BlobRenderSettings& settings) {
    std::vector<MultiBlobRenderer*> renderers;
    scene.FindComponents(renderers, true);
    for (MultiBlobRenderer* r : renderers) {
        if (settings.renderMethod >= 0) r->RenderMethod = settings.renderMethod;
        if (settings.option >= 0) r->Option = static_cast<ShaderOption>(settings.option);
        if (settings.maxAreaCount >= 0) r->MaxAreaCount = settings.maxAreaCount;
        if (settings.resScale >= 1) r->ResScale = settings.resScale;
        if (settings.lowRes) r->UseLowRes = true;
        if (settings.shadows) r->EnableShadows = true;
        r->ShowEvalCount = settings.showEvalCount;
        if (settings.showEvalCount) r->Option = ShaderOption::Parametric;
    }
}

void BuildBlobPlaygroundScene(Scene& scene, const RunSceneOptions& options) {
    const Entity* root = TemplateStore::Current().Find("BlobPlaygroundScene");
    if (!root) throw NullReferenceError("content has no \"BlobPlaygroundScene\" template");
    Entity& made = scene.Instantiate(*root);
    ApplyBlobRenderSettings(scene, options.blobRender);
    if (options.scriptedBlobSteer)
        if (BlobPlayground* p = made.GetComponentInChildren<BlobPlayground>()) p->ScriptedSteer = true;
}

void RegisterGameScenes(Engine& engine, const RunSceneOptions& options) {
    for (const std::string& name : engine.SceneList()) {
        if (name == "Run")
            engine.RegisterSceneBuilder(name, [options](Scene& s) { BuildRunScene(s, options); });
        else if (name == "BlobPlayground")
            engine.RegisterSceneBuilder(name, [options](Scene& s) { BuildBlobPlaygroundScene(s, options); });
        else
            engine.RegisterSceneBuilder(name, [](Scene&) {});
    }
}

}  // namespace vesk
