/*
 * Runs a level from scene start to teardown. OnStart makes the helpers, lets Init build the world
 * and the hero, and reaches Ready either at once or from a routine when the animation data has
 * loaded. OnUpdate does nothing until StartGame has made the spawner. From then on each frame
 * carries the hero's position to the region calculator, the region to the world, the view distance
 * to the spawner, and the updated world to drop collection. OnDestroy takes back the registrations
 * made in Init and OnStart.
 */
#include "game/game_manager.h"
#include "platform/render/material.h"

#include <algorithm>

#include "characters/dev_mode.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "game/game_assets.h"
#include "platform/anim/animation_instancing.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/routines.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "progression/data_manager.h"
#include "run/event_handler.h"
#include "run/visible_region_calculator.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "skills/projectile.h"
#include "skills/skill_repository.h"
#include "waves/drop_collection_system.h"
#include "waves/spawn_manager.h"

namespace vesk {

GameManager::GameManager() = default;

// Members missing from this list take their default initialisers, so a clone has no world or hero,
// a KillCount of 0 and template ids of -1. A new scene value must be added here by hand, or clones
// lose it.
GameManager::GameManager(const GameManager& other)
    : VeskComponent(other),
      IWorldListener(other),
      IEventListener(other),
      chapters(other.chapters),
      groundRenderer(other.groundRenderer),
      SceneDim(other.SceneDim),
      PlayerSpawnPoint(other.PlayerSpawnPoint),
      GemFlySpeed(other.GemFlySpeed),
      UseInstancing(other.UseInstancing),
      DebugDraw(other.DebugDraw),
      EventHandler(other.EventHandler),
      bundlePath(other.bundlePath) {}

GameManager::~GameManager() = default;

int GameManager::EnemyCount() const {
    return _world ? _world->Enemies().Count() : 0;
}

// Init reads the saved chapter and Ready counts the game, so the load has to come before OnStart.
void GameManager::OnCreate() {
    DataManager::Load();
}

void GameManager::OnStart() {
    _visibleRegionCalculator = std::make_unique<VisibleRegionCalculator>();
    _dropCollectionSystem = std::make_unique<DropCollectionSystem>();
    Init();
    // StartGame passes the furthest corner distance to the spawner, and OnUpdate computes no
    // region before that, so it is worked out once here.
    if (_player) _visibleRegionCalculator->UpdateVisibleRegion(_player->Position());
    const std::string& path = bundlePath.empty() ? AnimationDataStore::DefaultPath() : bundlePath;
    if (UseInstancing && !AnimationDataStore::Current().IsDataLoaded(path)) {
        AnimationLoadTask task = AnimationDataStore::Current().LoadAsync(path);
        // Both lambdas run after OnStart has returned, so they hold copies of the task and not
        // references to the local.
        Routines::WaitUntil(
            *this, [task]() { return task.IsDone(); },
            [this, task]() {
                // A failed load is only logged; Ready still follows, so the level starts either
                // way.
                if (!task.Succeeded())
                    Log::Warning("animation data: " + task.Error() + "; enemies play unanimated");
                Ready();
            });
    } else {
        Ready();
    }
    if (EventHandler) {
        EventHandler->AddListener(this);
        // Lets OnDestroy remove this listener only when it was really added.
        _registered = true;
    }
}

// Gives one prototype per chapter, not just for the chapter in play: three chapters give three
// entries that share mesh, shadow flags and layer and take their own ground material. Without a
// ground renderer or a mesh, nothing is added.
void GameManager::ListDraws(Scene&, std::vector<DrawPrototype>& out) {
    const MeshRenderer* r = groundRenderer ? groundRenderer->GetComponent<MeshRenderer>() : nullptr;
    if (!r || !r->SharedMesh) return;
    for (const Chapter& c : chapters) {
        DrawPrototype d;
        d.MeshRef = r->SharedMesh;
        d.MaterialRef = GameAssets::Current().MaterialFor(c.groundMaterial);
        d.Casting = r->CastShadows;
        d.ReceiveShadows = r->ReceiveShadows;
        d.Instanced = d.MaterialRef->EnableInstancing;
        d.Layer = groundRenderer->Layer();
        out.push_back(d);
    }
}

void GameManager::Init() {
    // Must come before the modulo below, which would divide by zero with no chapters.
    if (chapters.empty()) throw ArgumentOutOfRangeError("chapters");
    const int count = static_cast<int>(chapters.size());
    const int saved = s_chapterOverride >= 0   ? s_chapterOverride
                      : DataManager::HasData() ? DataManager::GameData().chapter
                                               : 0;
    // With 3 chapters, a saved 7 gives 1, and a saved -1 gives (-1 + 3) % 3 = 2.
    _chapterIndex = ((saved % count) + count) % count;  // a negative saved value still picks a chapter
    // Points into `chapters`, so that vector must not grow or be reassigned while the run lasts.
    _currentChapter = &chapters[static_cast<std::size_t>(_chapterIndex)];
    PlayerTemplate = _currentChapter->player;
    SpawnManagerTemplate = _currentChapter->spawnManager;
    if (groundRenderer)
        if (MeshRenderer* r = groundRenderer->GetComponent<MeshRenderer>())
            r->SharedMaterial = GameAssets::Current().MaterialFor(_currentChapter->groundMaterial);

    _world = std::make_unique<vesk::World>(GetScene());
    _world->Listeners.push_back(this);

    // Without a spawn point the hero starts at the origin; the quaternion below is w first, so it
    // means no rotation.
    const glm::vec3 at = PlayerSpawnPoint ? PlayerSpawnPoint->GetTransform().Position() : glm::vec3(0.0f);
    Entity& hero =
        GetScene().Instantiate(TemplateStore::Current().Get(PlayerTemplate), at, glm::quat(1, 0, 0, 0));
    _player = hero.GetComponent<PlayerScript>();
    if (!_player) throw NullReferenceError("player template '" + hero.Name() + "' has no PlayerScript");
    _player->Init(_world.get(), EventHandler);
    // The hero's magnet fires on a routine; after this run controller is gone it pulls nothing.
    _player->CollectDropsInRange = [this](const glm::vec3& center, float range) {
        if (_world && _dropCollectionSystem)
            _dropCollectionSystem->CollectXpAndCoinDropsInRange(*_world, center, range);
    };
    Time::SetTargetFrameRate(30);
}

PlayerScript* GameManager::Player() const {
    return _player.Get();
}

void GameManager::Ready() {
    // Counted before the event goes out, so every listener of the level-ready event sees this
    // run's count, whatever its place in the list.
    DataManager::GameCountUp();
    if (EventHandler) EventHandler->AddEvent(LevelReadyEvent(_world.get(), this, _player.Get()));
}

// Needs the hero and world from Init. The base stats are set before the skills are prepared, and
// the spawner comes last because a set `_spawnManager` is what lets OnUpdate work.
void GameManager::StartGame(const CharacterStats& playerStartingStats) {
    if (_spawnManager) return;  // one run per scene load
    _player->SetBaseStats(playerStartingStats);
    PrepareSkills();
    const Entity& t = TemplateStore::Current().Get(SpawnManagerTemplate);
    Entity& e = GetScene().Instantiate(t, t.GetTransform().Position(), t.GetTransform().Rotation());
    _spawnManager = e.GetComponent<vesk::SpawnManager>();
    if (!_spawnManager) throw NullReferenceError("spawner template '" + e.Name() + "' has no SpawnManager");
    _spawnManager->Init(_world.get(), _player.Get(),
                        _visibleRegionCalculator->FurthestFrustumCornerDistanceFromPlayer());
}

void GameManager::PrepareSkills() {
    // A copy, so adding the repository's skills leaves the hero's own StartingSkillOptions
    // unchanged. The hero's options stay first, and a skill found in both lists is passed on
    // twice.
    std::vector<SkillInfo*> skills = _player->StartingSkillOptions;
    std::vector<PassiveSkillInfo*> passives;
    if (const SkillRepository* repository = GetScene().FindComponent<SkillRepository>()) {
        skills.insert(skills.end(), repository->SkillInfos.begin(), repository->SkillInfos.end());
        passives = repository->PassiveSkillInfos;
    }
    _player->PrepareSkills(skills, passives);
}

void GameManager::Restart() {
    Engine::Current().LoadScene(Engine::Current().ActiveSceneIndex());
}

void GameManager::CollectXpAndCoinDropsInRange(float range) {
    if (_world && _player && _dropCollectionSystem)
        _dropCollectionSystem->CollectXpAndCoinDropsInRange(*_world, _player->Position(), range);
}

void GameManager::OnUpdate() {
    if (!_spawnManager) return;
    // The order matters: the world gets this frame's region and a hero inside the bounds before it
    // updates, and drops are collected afterwards from the world's new state.
    _visibleRegionCalculator->UpdateVisibleRegion(_player->Position());
    _world->SetVisibleRegion(_visibleRegionCalculator->GetVisibleRegion());
    _spawnManager->_furthestFrustumCornerDistanceFromPlayer =
        _visibleRegionCalculator->FurthestFrustumCornerDistanceFromPlayer();
    if (DebugDraw) _visibleRegionCalculator->DebugDraw();
    // After a restart key the rest of the frame is skipped, so the old run is not advanced again.
    if (DebugKeys()) return;
    ClampPlayer();
    const float dt = Time::DeltaTime();
    _world->Update(dt);
    _dropCollectionSystem->Update(*_world, dt, *_player, GemFlySpeed);
}

bool GameManager::DebugKeys() {
    if (!DevMode::Enabled()) return false;
    const Input& in = Input::Current();
    if (in.GetKeyDown(Key::E)) {
        Restart();
        return true;
    }
    const float scale = Time::TimeScale();
    // P does not remember the earlier speed: a scale of 4 goes to 0, and the next press gives 1.
    // The lower clamp of 0.05 lets either number key leave a paused state, since 0 doubled or
    // halved would stay 0.
    if (in.GetKeyDown(Key::P))
        Time::SetTimeScale(scale > 0.5f ? 0.0f : 1.0f);
    else if (in.GetKeyDown(Key::Num0))
        Time::SetTimeScale(std::clamp(scale * 2.0f, 0.05f, 16.0f));
    else if (in.GetKeyDown(Key::Num9))
        Time::SetTimeScale(std::clamp(scale * 0.5f, 0.05f, 16.0f));
    return false;
}

// SceneDim is the full size, centred on the origin: 1000 allows -500 to 500. Its y limits the
// world's z, and the height is left alone.
void GameManager::ClampPlayer() {
    glm::vec3 p = _player->GetTransform().Position();
    p.x = std::clamp(p.x, -SceneDim.x / 2, SceneDim.x / 2);
    p.z = std::clamp(p.z, -SceneDim.y / 2, SceneDim.y / 2);
    _player->GetTransform().SetPosition(p);
}

void GameManager::OnEnemyDestroyed(EnemyScript&) {
    ++KillCount;
}

void GameManager::BeforeDropDestroyed(XpDropScript& drop) {
    if (_dropCollectionSystem) _dropCollectionSystem->BeforeDropDestroyed(drop);
}

void GameManager::OnBossKilled(const BossKilledEvent&) {
    if (_player) _player->KillAll(0.1f);
}

void GameManager::OnAppPause(bool paused) {
    if (paused) DataManager::Save();
}

void GameManager::OnDestroy() {
    // Leaving the list first means that nothing the world does from here on, during Teardown or
    // later, calls back into this object.
    if (_world) {
        auto& l = _world->Listeners;
        l.erase(std::remove(l.begin(), l.end(), static_cast<IWorldListener*>(this)), l.end());
    }
    if (_registered && EventHandler) EventHandler->RemoveListener(this);
    _registered = false;
    // Teardown needs the system alive, so it runs before the reset frees it.
    if (_dropCollectionSystem) _dropCollectionSystem->Teardown();
    _dropCollectionSystem.reset();
    // The hero may outlive this component: its magnet must not call back into a freed run
    // controller.
    if (PlayerScript* p = _player.Get()) p->CollectDropsInRange.Reset();
}

}  // namespace vesk
