#include "game/run_scene.h"

#include "game/autoplay_pilot.h"
#include "game/content_stand_ins.h"
#include "game/game_components.h"
#include "game/run_recorder.h"
#include "platform/anim/animation_instancing.h"
#include "platform/base/errors.h"
#include "platform/render/shader.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"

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

void BuildRunScene(Scene& scene, const RunSceneOptions& options) {
    const Entity* root = TemplateStore::Current().Find("RunScene");
    if (!root) throw NullReferenceError("content has no \"RunScene\" template");
    scene.Instantiate(*root);
    Entity& run = scene.CreateEntity("Run Recorder");
    run.AddComponent<RunRecorder>();
    if (options.autoplay) scene.CreateEntity("Autoplay Pilot").AddComponent<AutoplayPilot>();
}

void RegisterGameScenes(Engine& engine, const RunSceneOptions& options) {
    for (const std::string& name : engine.SceneList()) {
        if (name == "Run")
            engine.RegisterSceneBuilder(name, [options](Scene& s) { BuildRunScene(s, options); });
        else
            engine.RegisterSceneBuilder(name, [](Scene&) {});
    }
}

}  // namespace vesk
