#pragma once
// The chapter's wave spawner: plays the waves one after another, spreads each wave's enemies over
// its time by the wave's curve, ends a nearly cleared wave early, spawns the final boss after the
// last wave (or when the total of the wave durations has passed), and moves stragglers far behind
// the hero back in front of it. Enemies appear on a ring just outside the visible area.
#include <vector>

#include "core/vesk_component.h"
#include "waves/distribution.h"
#include "waves/wave_configuration.h"

namespace vesk {

class World;
class PlayerScript;
class EventHandler;
class EnemyScript;

enum class SpawnMethodType : int {
    UseHardcodedDistance = 0,
    UseFrustumCorners = 1,
};

class SpawnManager : public VeskComponent {
    VESK_COMPONENT(SpawnManager)
public:
    SpawnManager() = default;
    /// A clone copies the chapter data; the run state starts afresh.
    SpawnManager(const SpawnManager& other);

    // Chapter data.
    std::vector<WaveConfiguration> Waves;
    /// Enemy template id of the final boss (-1: none).
    int FinalBoss = -1;
    SpawnMethodType SpawnMethod = SpawnMethodType::UseHardcodedDistance;
    float SpawnCircleThickness = 15;
    float InsideSpawnDistance = 15;
    float DistanceFromPlayer = 30;
    int MaxEnemyCountThreshold = 1000;
    int WaveSkipEnemyCount = 5;
    float Angle = 120;
    bool SpawnBossIfWaveDurationIsExceeded = true;

    void Init(World* world, PlayerScript* player, float furthestVisiblePointDistanceFromPlayer);
    void SetFurthestVisiblePointDistanceFromPlayer(float d) { _furthestFrustumCornerDistanceFromPlayer = d; }

    int TotalDuration() const { return _totalDuration; }
    int CurrentWaveIndex() const { return _currentWaveIndex; }
    float WaveTimeLeft() const { return _waveDuration; }
    float TimeUntilBossSpawn() const { return _timeUntilBossSpawn; }
    bool FinalBossSpawned() const { return _finalBossSpawned; }
    int RemainingSpawnCount() const;

    /// UseFrustumCorners: the furthest visible corner + 5; UseHardcodedDistance: DistanceFromPlayer;
    /// ArgumentOutOfRangeError("SpawnMethod") otherwise.
    float SpawnDistance() const;
    /// Starts wave `index`; past the last wave it only spawns the boss (once).
    void StartWave(int index);
    /// One enemy of `enemyTemplate` on its ring around the hero (nothing for -1); null when
    /// nothing was spawned.
    EnemyScript* SpawnEnemy(int enemyTemplate, bool inside);
    void SpawnFinalBoss();

    void OnStart() override;
    void OnUpdate() override;

    /// Rounds to the nearest whole number, ties to even (as the total duration is counted).
    static int RoundHalfToEven(float v);

    /// Written every frame by the run controller.
    float _furthestFrustumCornerDistanceFromPlayer = 0;

private:
    void Step(float dt);
    void Relocate();

    int _currentWaveIndex = 0;
    float _waveDuration = 0;
    PlayerScript* _player = nullptr;
    World* _world = nullptr;
    EventHandler* _eventHandler = nullptr;
    int _totalDuration = 0;
    float _timeUntilBossSpawn = 0;
    bool _finalBossSpawned = false;
    Distribution _distribution;
    std::vector<int> _remainingSpawnCountForEntry;
    std::vector<float> _counterForEntry;
};

}  // namespace vesk
