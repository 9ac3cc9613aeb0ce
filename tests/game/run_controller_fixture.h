#pragma once
// A small run scene for the run controller's tests: entity-factory manager, event queue, a main
// camera looking straight down, a ground renderer, a spawn point and a GameManager with three
// chapters (each with its own hero template and ground colour), built by the engine's scene builder
// so that a restart really reloads it. A probe component runs after the run controller in both the
// per-frame and the late steps (and is destroyed after it), so tests can look inside a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/dev_mode.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "core/vesk_component.h"
#include "game/game_assets.h"
#include "game/game_manager.h"
#include "platform/anim/animation_instancing.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/layers.h"
#include "platform/scene/routines.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "platform/storage/preference_store.h"
#include "progression/data_manager.h"
#include "run/entity_factory.h"
#include "run/entity_factory_manager.h"
#include "run/event_handler.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "waves/spawn_manager.h"

namespace vesk::test {

/// Hooks a test hangs into the frame, after the run controller's own steps.
class FrameProbe : public VeskComponent {
    VESK_COMPONENT(FrameProbe)
public:
    std::function<void()> update;
    std::function<void()> late;
    std::function<void()> destroy;
    void OnDestroy() override {
        if (destroy) destroy();
    }
    void OnUpdate() override {
        if (update) update();
    }
    void OnLateUpdate() override {
        if (late) late();
    }
};

/// Counts level-ready events and keeps the last one.
class LevelReadyRecorder : public IEventListener {
public:
    int levelReady = 0;
    int levelReadyFrame = -1;
    World* world = nullptr;
    PlayerScript* player = nullptr;
    GameManager* gameManager = nullptr;
    void OnLevelReady(const LevelReadyEvent& e) override {
        ++levelReady;
        levelReadyFrame = static_cast<int>(Time::FrameCount());
        world = e.World;
        player = e.Player;
        gameManager = e.GameManager;
    }
};

class RunControllerTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 30.0;
    static constexpr int kChapters = 3;

    void SetUp() override {
        Time::Reset();
        Routines::Clear();
        TemplateStore::Current().Clear();
        EntityFactory::SetInstance(nullptr);
        Random::Engine().Seed(7);
        DevMode::SetEnabled(false);
        GameManager::SetChapterOverride(-1);
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>());  // in memory
        DataManager::ResetForTests();
        DataManager::SetClock([] { return std::string("2026-03-04 05:06:07"); });
        Input::Current().Clear();
        Layers& layers = Layers::Current();
        layers.SetName(20, "Player");
        layers.SetName(21, "Enemy");
        layers.SetName(22, "Drop");
        layers.SetAllCollisions(true);

        for (int i = 0; i < kChapters; ++i) {
            Chapter c;
            c.player = MakeHeroTemplate("Hero" + std::to_string(i));
            c.spawnManager = MakeSpawnerTemplate("Waves" + std::to_string(i));
            c.groundMaterial.shader = "ground";
            c.groundMaterial.color = glm::vec4(0.1f * static_cast<float>(i + 1), 0.5f, 0.2f, 1.0f);
            chapters.push_back(c);
        }
        engine.SetSceneList({"Run", "Other"});
        engine.RegisterSceneBuilder("Run", [this](Scene& s) { Build(s); });
        engine.RegisterSceneBuilder("Other", [](Scene&) {});
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        DevMode::SetEnabled(false);
        DataManager::SetClock(nullptr);
        DataManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
        Input::Current().Clear();
    }

    /// Loads (or reloads) the run scene; start-up happens in the next frame.
    void Load() { engine.LoadScene(0); }
    /// Saved progress as the store holds it before a run starts.
    void StoreChapter(int chapter) {
        Data d;
        d.chapter = chapter;
        d.lastOpenDateTime = "2026-01-01 00:00:00";
        PreferenceStore::Current().SetString(DataManager::kSaveKey, d.ToJson());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(kDt)) << engine.FailureMessage();
    }
    /// A key pressed in the next frame (and let go after it).
    void Press(std::initializer_list<Key> keys) {
        for (Key k : keys) Input::Current().Push(InputEvent::KeyDown(k));
        Step();
        for (Key k : keys) Input::Current().Push(InputEvent::KeyUp(k));
    }
    /// Loads the scene, lets the level become ready and starts the run on default stats.
    void StartRun() {
        Load();
        Step();
        game->StartGame(CharacterStats());
        Step();
    }

    int Layer(const char* name) const { return Layers::Current().NameToLayer(name); }

    int MakeHeroTemplate(const std::string& name) {
        Entity& t = TemplateStore::Current().Create(name);
        t.SetLayer(Layer("Player"));
        auto& rb = t.AddComponent<Rigidbody>();
        rb.SetKinematic(true);
        rb.SetUseGravity(false);
        t.AddComponent<SphereCollider>(0.5f);
        t.AddComponent<PlayerScript>();
        return TemplateStore::Current().IdOf(name);
    }
    /// One long wave without entries and no boss: the spawner runs but spawns nothing.
    int MakeSpawnerTemplate(const std::string& name) {
        Entity& t = TemplateStore::Current().Create(name);
        SpawnManager& s = t.AddComponent<SpawnManager>();
        WaveConfiguration w;
        w.WaveDuration = 10000;
        s.Waves.push_back(w);
        return TemplateStore::Current().IdOf(name);
    }
    int MakeEnemyTemplate(const std::string& name, bool boss) {
        Entity& t = TemplateStore::Current().Create(name);
        t.SetLayer(Layer("Enemy"));
        auto& rb = t.AddComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetConstraints(RigidbodyConstraints::LockRotation | RigidbodyConstraints::LockPositionY);
        t.AddComponent<SphereCollider>(0.5f);
        t.AddComponent<EnemyScript>().IsBoss = boss;
        return TemplateStore::Current().IdOf(name);
    }
    int MakeGemTemplate(const std::string& name) {
        Entity& t = TemplateStore::Current().Create(name);
        t.SetLayer(Layer("Drop"));
        t.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
        t.AddComponent<XpDropScript>();
        return TemplateStore::Current().IdOf(name);
    }
    EnemyScript& Spawn(int templateId, const glm::vec3& position) {
        EnemyScript* e = game->World()->CreateEnemy(templateId, position, glm::quat(1, 0, 0, 0));
        e->Init(game->Player(), handler);
        return *e;
    }

    void Build(Scene& s) {
        s.CreateEntity("factory").AddComponent<EntityFactoryManager>();
        handler = &s.CreateEntity("events").AddComponent<EventHandler>();
        handler->AddListener(&recorder);
        Entity& cam = s.CreateEntity("camera");
        cam.GetTransform().SetPosition({0, 40, 0});
        cam.GetTransform().LookAt({0, 0, 0}, {0, 0, 1});
        cam.AddComponent<Camera>().IsMain = true;
        ground = &s.CreateEntity("ground");
        ground->AddComponent<MeshRenderer>();
        Entity& spawnPoint = s.CreateEntity("spawn point");
        spawnPoint.GetTransform().SetPosition(spawnAt);
        Entity& g = s.CreateEntity("game");
        game = &g.AddComponent<GameManager>();
        game->chapters = chapters;
        game->groundRenderer = ground;
        game->PlayerSpawnPoint = &spawnPoint;
        game->EventHandler = handler;
        game->UseInstancing = useInstancing;
        game->bundlePath = bundlePath;
        probe = &s.CreateEntity("probe").AddComponent<FrameProbe>();
    }

    Engine engine;
    std::vector<Chapter> chapters;
    glm::vec3 spawnAt{3, 0, 4};
    bool useInstancing = false;
    std::string bundlePath;
    LevelReadyRecorder recorder;
    EventHandler* handler = nullptr;
    Entity* ground = nullptr;
    GameManager* game = nullptr;
    FrameProbe* probe = nullptr;
};

}  // namespace vesk::test
