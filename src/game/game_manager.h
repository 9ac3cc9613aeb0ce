#pragma once
// The run controller: one run per scene load. It chooses the chapter from the saved progress,
// makes the world and the hero, announces the level as ready, starts the run when asked, and then
// drives the visible region, the world (physics and projectiles) and drop collection each frame.
// It counts kills as the world's listener and counts a game when the level becomes ready.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <string>

#include "core/vesk_component.h"
#include "game/chapter.h"
#include "gameplay/character_stats.h"
#include "platform/render/draw_source.h"
#include "platform/scene/object.h"
#include "run/i_event_listener.h"
#include "run/i_world_listener.h"
#include "ui/i_run_controller.h"

namespace vesk {

class World;
class PlayerScript;
class SpawnManager;
class EventHandler;
class VisibleRegionCalculator;
class DropCollectionSystem;
class Entity;

class GameManager : public VeskComponent,
                    public IWorldListener,
                    public IEventListener,
                    public IDrawSource,
                    public IRunController {
    VESK_COMPONENT(GameManager)
public:
    GameManager();
    /// A clone copies the scene values; the run state starts afresh.
    GameManager(const GameManager& other);
    ~GameManager() override;

    // Scene values.
    std::vector<Chapter> chapters;
    /// The ground entity; its renderer gets the chapter's ground material.
    Entity* groundRenderer = nullptr;
    glm::vec2 SceneDim{1000.0f, 1000.0f};
    Entity* PlayerSpawnPoint = nullptr;
    float GemFlySpeed = 100;
    bool UseInstancing = true;
    bool DebugDraw = false;
    vesk::EventHandler* EventHandler = nullptr;
    /// Empty: the animation store's default path (the assets' "Android/animationtexture").
    std::string bundlePath;

    /// Set from the chapter.
    int PlayerTemplate = -1;
    int SpawnManagerTemplate = -1;
    int KillCount = 0;

    /// Chapter = saved chapter modulo the number of chapters (or the override); world and hero
    /// are made.
    void Init();
    /// A chapter index (from 0) every run plays instead of the saved one; -1 for the saved one.
    static void SetChapterOverride(int index) { s_chapterOverride = index; }
    static int ChapterOverride() { return s_chapterOverride; }
    /// Counts the game (saved) and queues the level-ready event.
    void Ready();
    /// The hero starts on `playerStartingStats` with the skills it can learn in the run made ahead
    /// (its starting options and the scene's skill repository, if any), and the chapter's spawner
    /// is cloned.
    void StartGame(const CharacterStats& playerStartingStats) override;
    /// Reloads the active scene.
    void Restart() override;
    void CollectXpAndCoinDropsInRange(float range);

    vesk::World* World() const { return _world.get(); }
    PlayerScript* Player() const;
    vesk::SpawnManager* Spawner() const { return _spawnManager; }
    int EnemyCount() const;

    // IRunController (what the screens see of the run).
    int Kills() const override { return KillCount; }
    PlayerScript* RunPlayer() const override { return Player(); }
    vesk::SpawnManager* RunSpawner() const override { return _spawnManager; }
    int RunChapterIndex() const override { return _chapterIndex; }
    int CurrentChapterIndex() const { return _chapterIndex; }
    const Chapter* CurrentChapter() const { return _currentChapter; }
    const VisibleRegionCalculator& RegionCalculator() const { return *_visibleRegionCalculator; }

    // IWorldListener.
    void OnEnemyDestroyed(EnemyScript& enemy) override;
    void OnProjectileDestroyed(Projectile&) override {}
    void BeforeDropDestroyed(XpDropScript& drop) override;

    // IEventListener.
    void OnBossKilled(const BossKilledEvent& e) override;

    void OnCreate() override;
    void OnStart() override;
    /// The ground as each chapter draws it (its material is picked when the run starts).
    void ListDraws(Scene& scene, std::vector<DrawPrototype>& out) override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    /// The development keys; true when the run restarts this frame.
    bool DebugKeys();
    void ClampPlayer();
    void PrepareSkills();

    std::unique_ptr<vesk::World> _world;
    /// The hero may be destroyed before this component (only tests destroy it on its own).
    Handle<PlayerScript> _player;
    vesk::SpawnManager* _spawnManager = nullptr;
    std::unique_ptr<VisibleRegionCalculator> _visibleRegionCalculator;
    std::unique_ptr<DropCollectionSystem> _dropCollectionSystem;
    const Chapter* _currentChapter = nullptr;
    int _chapterIndex = 0;
    bool _registered = false;
    static inline int s_chapterOverride = -1;
};

}  // namespace vesk
