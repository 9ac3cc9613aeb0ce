#include "game/run_scene.h"

#include <vector>

#include "blobrender/multi_blob_renderer.h"
#include "blobs/blob_playground.h"
#include "game/autoplay_pilot.h"
#include "game/blob_hero.h"
#include "game/content_stand_ins.h"
#include "game/crowd_reserve.h"
#include "game/game_assets.h"
#include "game/game_components.h"
#include "game/game_manager.h"
#include "game/run_recorder.h"
#include "game/screen_director.h"
#include "platform/anim/animation_instancing.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/content/content_error.h"
#include "platform/render/shader.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "platform/ui/floating_stick.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "progression/data_manager.h"
#include "ui/main_menu.h"
#include "ui/run_screens.h"
#include "ui/widgets.h"

namespace vesk {

namespace {
constexpr const char* kRunSceneName = "Run";
constexpr const char* kRunSceneTemplate = "RunScene";
/// The shaders the engine itself draws with (lines, sky, particles, animated crowds, the
/// interface, the render test scene); content names the others through its materials.
constexpr const char* kEngineShaders[] = {"lines", "sky", "particles", "anim_instanced", "overlay", "lit"};

const GameManager* RunController() {
    const Entity* root = TemplateStore::Current().Find(kRunSceneTemplate);
    return root ? root->GetComponentInChildren<GameManager>(true) : nullptr;
}

/// The game starts in scene 0 and every run reloads it, so scene 0 must be the run, built from a
/// template with a run controller; and every shader that something will draw with must load.
/// Checked at start-up so that a gap is one line and exit code 2, not an error mid-run or a
/// blank window.
void CheckRunContent(const std::filesystem::path& assetsDir, const ContentSummary& summary) {
    if (summary.scenes.empty() || summary.scenes.front() != kRunSceneName)
        throw ContentError((assetsDir / "scenes.json").generic_string(), "scenes[0]",
                           std::string("the first scene must be \"") + kRunSceneName +
                               "\" (the game starts and every run restarts there)");
    const std::string templates = (assetsDir / "templates").generic_string();
    if (!TemplateStore::Current().Find(kRunSceneTemplate))
        throw ContentError(
            templates, "",
            std::string("no template named \"") + kRunSceneTemplate + "\" (the run scene is built from it)");
    const GameManager* manager = RunController();
    if (!manager)
        throw ContentError(templates, "",
                           std::string("the template \"") + kRunSceneTemplate + "\" has no GameManager");

    std::vector<std::string> shaders(std::begin(kEngineShaders), std::end(kEngineShaders));
    for (const Chapter& c : manager->chapters) shaders.push_back(c.groundMaterial.shader);
    for (std::string& s : GameAssets::Current().ShaderNames()) shaders.push_back(std::move(s));
    for (const std::string& name : shaders) {
        std::string error;
        if (ShaderLibrary::Current().Load(name, &error)) continue;
        const std::filesystem::path file = assetsDir / "shaders" / (name + ".glsl");
        std::error_code ec;
        throw ContentError(
            file.generic_string(), "",
            std::filesystem::exists(file, ec) ? error : "missing (the game draws with this shader)");
    }
}
}  // namespace

ContentSummary LoadGameContent(const std::filesystem::path& assetsDir, Engine& engine) {
    RegisterGameComponents();
    // Materials find their shaders here, also headless (where nothing is compiled).
    ShaderLibrary::Current().SetDirectory((assetsDir / "shaders").string());
    AnimationDataStore::SetDefaultPath((assetsDir / "Android" / "animationtexture").string());
    ContentSummary summary = LoadContent(assetsDir, &engine);
    BakeTemplates(TemplateStore::Current());
    CheckRunContent(assetsDir, summary);
    // Every chapter loaded, whichever a run plays: the physics reserves fit its largest crowd.
    ReserveForChapters(*RunController());
    return summary;
}

int ChapterCount() {
    const GameManager* manager = RunController();
    return manager ? static_cast<int>(manager->chapters.size()) : 0;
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
    auto part = [&scene](const char* name, Entity& parent, float size, float alpha, const Sprite& sprite) -> UiRect& {
        Entity& e = scene.CreateEntity(name, &parent.GetTransform());
        UiRect& r = e.AddComponent<UiRect>();
        r.Place({0.5f, 0.5f}, {0, 0}, {size, size});
        UiImage& image = e.AddComponent<UiImage>();
        image.Color = {1.0f, 1.0f, 1.0f, alpha};
        image.Image = sprite;
        image.RaycastTarget = false;
        return r;
    };
    // A ring for the reach and a knob under the finger.
    UiRect& ring = part("Stick Ring", area, 260.0f, 0.45f, widgets::Ring());
    UiRect& knob = part("Stick Knob", ring.GetEntity(), 110.0f, 0.7f, widgets::Disc());
    FloatingStick& stick = area.AddComponent<FloatingStick>();
    stick.Background = &ring;
    stick.Handle = &knob;
}
}  // namespace

void BuildRunScene(Scene& scene, const RunSceneOptions& options) {
    const Entity* root = TemplateStore::Current().Find(kRunSceneTemplate);
    if (!root) throw NullReferenceError(std::string("content has no \"") + kRunSceneTemplate + "\" template");
    // Components that read the saved record when they are made (analytics) must find it loaded,
    // in the first run as in every other.
    DataManager::Load();
    if (options.blobHero && !UseBlobHero(TemplateStore::Current()))
        Log::Warning("--hero blob: the \"Hero\" template has no armature; the hero keeps its model");
    scene.Instantiate(*root);
    ApplyBlobRenderSettings(scene, options.blobRender);
    AddStick(scene);
    BuildMainMenu(scene);
    BuildRunScreens(scene, scene.FindComponent<GameManager>(true));
    Entity& run = scene.CreateEntity("Run Recorder");
    run.AddComponent<RunRecorder>();
    if (options.screen >= 0) {
        scene.CreateEntity("Screen Director").AddComponent<ScreenDirector>().Target =
            static_cast<ShownScreen>(options.screen);
    } else if (options.autoplay || options.tapThrough)
        scene.CreateEntity("Autoplay Pilot").AddComponent<AutoplayPilot>().Steers = options.autoplay;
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
        if (name == kRunSceneName)
            engine.RegisterSceneBuilder(name, [options](Scene& s) { BuildRunScene(s, options); });
        else if (name == "BlobPlayground")
            engine.RegisterSceneBuilder(name, [options](Scene& s) { BuildBlobPlaygroundScene(s, options); });
        else
            engine.RegisterSceneBuilder(name, [](Scene&) {});
    }
}

}  // namespace vesk
