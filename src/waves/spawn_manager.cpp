/*
 * Feeds enemies into the world wave by wave. Init supplies the world and the hero, and OnStart
 * opens wave 0 and sums the wave lengths into the boss timer. From then on OnUpdate runs Step,
 * which counts that timer down, releases enemies of the current wave and, unless a wave was just
 * cut short, has Relocate move stragglers. StartWave refills two arrays that run parallel to the
 * wave's entries: enemies still owed, and the fraction of an enemy built up so far.
 */
#include "waves/spawn_manager.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "characters/dev_mode.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "platform/base/errors.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "run/event_handler.h"
#include "run/world.h"

namespace vesk {

// New chapter data has to be added to this list too, or a clone falls back to the in-class
// default. The world and hero pointers start null, so a clone needs its own Init.
SpawnManager::SpawnManager(const SpawnManager& other)
    : VeskComponent(other),
      Waves(other.Waves),
      FinalBoss(other.FinalBoss),
      SpawnMethod(other.SpawnMethod),
      SpawnCircleThickness(other.SpawnCircleThickness),
      InsideSpawnDistance(other.InsideSpawnDistance),
      DistanceFromPlayer(other.DistanceFromPlayer),
      MaxEnemyCountThreshold(other.MaxEnemyCountThreshold),
      WaveSkipEnemyCount(other.WaveSkipEnemyCount),
      Angle(other.Angle),
      SpawnBossIfWaveDurationIsExceeded(other.SpawnBossIfWaveDurationIsExceeded) {}

void SpawnManager::Init(World* world, PlayerScript* player, float furthestVisiblePointDistanceFromPlayer) {
    _world = world;
    _player = player;
    _furthestFrustumCornerDistanceFromPlayer = furthestVisiblePointDistanceFromPlayer;
}

// nearbyint follows the current floating-point rounding mode, so ties go to even while that mode
// is the default one.
int SpawnManager::RoundHalfToEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

int SpawnManager::RemainingSpawnCount() const {
    int n = 0;
    for (int r : _remainingSpawnCountForEntry) n += r;
    return n;
}

void SpawnManager::OnStart() {
    // Looked up before StartWave, which announces the first wave through it.
    _eventHandler = GetScene().FindComponent<EventHandler>();
    // Sized once for the longest wave, so starting a wave never allocates.
    std::size_t most = 0;
    for (const WaveConfiguration& w : Waves) most = std::max(most, w.SpawnEntries.size());
    _remainingSpawnCountForEntry.reserve(most);
    _counterForEntry.reserve(most);
    StartWave(0);
    _totalDuration = 0;
    // Each wave is rounded before it is added: two waves of 2.5 seconds count as 2 + 2 = 4, not 5.
    for (const WaveConfiguration& w : Waves) _totalDuration += RoundHalfToEven(w.WaveDuration);
    _timeUntilBossSpawn = static_cast<float>(_totalDuration);
}

float SpawnManager::SpawnDistance() const {
    switch (SpawnMethod) {
        case SpawnMethodType::UseFrustumCorners:
            return _furthestFrustumCornerDistanceFromPlayer + 5.0f;
        case SpawnMethodType::UseHardcodedDistance:
            return DistanceFromPlayer;
    }
    throw ArgumentOutOfRangeError("SpawnMethod");
}

void SpawnManager::StartWave(int index) {
    // _currentWaveIndex stays on the last wave here, so Step keeps working with valid wave data
    // and may come back with the same index on later frames.
    if (index >= static_cast<int>(Waves.size())) {
        SpawnFinalBoss();
        return;
    }
    _currentWaveIndex = index;
    const WaveConfiguration& wave = Waves[static_cast<std::size_t>(index)];
    _remainingSpawnCountForEntry.clear();
    _counterForEntry.clear();
    for (const SpawnEntry& e : wave.SpawnEntries) {
        _remainingSpawnCountForEntry.push_back(e.Count);
        _counterForEntry.push_back(0.0f);
    }
    _waveDuration = wave.WaveDuration;
    _distribution = Distribution(wave.SpawnDistributionCurve);
    // The event carries a pointer into Waves, so that vector must not be resized while a listener
    // still holds it.
    if (_eventHandler) _eventHandler->AddEvent(WaveStartEvent(&wave));
}

void SpawnManager::SpawnFinalBoss() {
    // The boss timer and the end of the waves both lead here, possibly on many frames; the flag
    // lets the first call through and stops the rest.
    if (_finalBossSpawned) return;
    EnemyScript* boss = SpawnEnemy(FinalBoss, false);
    _finalBossSpawned = true;
    // A chapter without a boss still announces it; listeners cope with the missing enemy.
    if (_eventHandler) _eventHandler->AddEvent(FinalBossReached(boss));
}

EnemyScript* SpawnManager::SpawnEnemy(int enemyTemplate, bool inside) {
    if (enemyTemplate < 0 || !_world || !_player) return nullptr;
    glm::vec2 d = Random::Engine().InsideUnitCircle();
    const float len = glm::length(d);
    // The exact centre has no direction to normalize. Nothing is spawned then, yet Step still
    // counts the enemy as released.
    if (len <= 0) return nullptr;
    d /= len;
    // With a distance of 30, a thickness of 15 and a random value of 0.5 the radius is 30 + 0.5 *
    // 15 = 37.5.
    const float radius =
        (inside ? InsideSpawnDistance : SpawnDistance()) + Random::Engine().Value() * SpawnCircleThickness;
    const glm::vec3 o(d.x * radius, 0.0f, d.y * radius);
    if (glm::length(o) <= 0) return nullptr;
    const glm::vec3 position = _player->Position() - o;
    EnemyScript* enemy = _world->CreateEnemy(enemyTemplate, position, Transform::LookRotation(-o));
    enemy->Init(_player, _eventHandler);
    return enemy;
}

void SpawnManager::OnUpdate() {
    Step(Time::DeltaTime());
}

void SpawnManager::Step(float dt) {
    if (!_world || !_player) return;
    if (SpawnBossIfWaveDurationIsExceeded) {
        _timeUntilBossSpawn -= dt;
        if (_timeUntilBossSpawn <= 0) SpawnFinalBoss();
    }
    const int waveCount = static_cast<int>(Waves.size());
    if (_currentWaveIndex < waveCount) {
        if (DevMode::Enabled() && Input::Current().GetKeyDown(Key::K)) StartWave(_currentWaveIndex + 1);
        // At the enemy limit the whole wave pauses, its clock included, while the boss timer above
        // runs on.
        if (_world->Enemies().Count() < MaxEnemyCountThreshold) {
            if (_waveDuration <= 0) StartWave(_currentWaveIndex + 1);
            // Taken after the possible StartWave above, so that the wave and the per-entry arrays
            // belong together.
            const WaveConfiguration& wave = Waves[static_cast<std::size_t>(_currentWaveIndex)];
            const int entries = static_cast<int>(_remainingSpawnCountForEntry.size());
            // With the default of 5, 2 enemies owed and 2 alive make 4, so the rest come at once
            // and the next wave begins. Without the boss check the last wave could meet this
            // condition frame after frame, and the return below would skip Relocate.
            if (RemainingSpawnCount() + _world->Enemies().Count() < WaveSkipEnemyCount &&
                !_finalBossSpawned) {
                for (int i = 0; i < entries; ++i) {
                    const SpawnEntry& e = wave.SpawnEntries[static_cast<std::size_t>(i)];
                    for (; _remainingSpawnCountForEntry[i] > 0; --_remainingSpawnCountForEntry[i])
                        SpawnEnemy(e.EnemyTemplate, e.spawnInside);
                }
                StartWave(_currentWaveIndex + 1);
                return;
            }
            const float total = wave.WaveDuration;
            const float f = total > 0 ? (total - _waveDuration) / total : 1.0f;
            for (int i = 0; i < entries; ++i) {
                const SpawnEntry& e = wave.SpawnEntries[static_cast<std::size_t>(i)];
                // Fractions carry over between frames: a share of 0.01 with Count 30 adds 0.3, so
                // the fourth frame reaches 1.2, spawns one enemy and keeps 0.2. A wave without
                // length samples a zero step at its end.
                _counterForEntry[i] += _distribution.SampleNormalizedSum(f, total > 0 ? dt / total : 0.0f) *
                                       static_cast<float>(e.Count);
                while (_counterForEntry[i] >= 1 && _remainingSpawnCountForEntry[i] >= 1) {
                    SpawnEnemy(e.EnemyTemplate, e.spawnInside);
                    _remainingSpawnCountForEntry[i] -= 1;
                    _counterForEntry[i] -= 1;
                }
            }
            _waveDuration -= dt;
        }
    }
    Relocate();
}

void SpawnManager::Relocate() {
    const float h = SpawnDistance() + 10.0f;
    const glm::vec3 p = _player->Position();
    const glm::vec3 forward = _player->Forward();
    const glm::vec3 right = _player->GetTransform().Right();
    // For the default of 120 degrees this is -0.5, so an enemy straight to the side (cosine 0)
    // stays where it is.
    const float cosAngle = std::cos(glm::radians(Angle));
    const auto& enemies = _world->Enemies();
    for (int i = 0; i < enemies.Count(); ++i) {
        EnemyScript* e = enemies[i];
        const glm::vec3 to = e->Position() - p;
        const float dist = glm::length(to);
        if (dist < h || dist <= 0) continue;
        // More than Angle degrees away from the facing: the cosine is below cos(Angle).
        if (glm::dot(to / dist, forward) >= cosAngle) continue;
        const float r = Random::Engine().Value();
        // The sideways shift is a random part of the arc that Angle spans at distance h. For h =
        // 40 and 120 degrees the arc is about 83.8, so r = 1 gives 41.9 sideways against 40
        // forward, about 46 degrees off the facing. Normalizing then puts the enemy at exactly h
        // from the hero.
        const glm::vec3 lateral = right * (r - 0.5f) * (h * Angle * 2.0f * 3.14159265f / 360.0f);
        glm::vec3 dir = forward * h + glm::vec3(lateral.x, 0.0f, lateral.z);
        dir = glm::normalize(dir);
        e->RelocateTo(p + h * dir);
    }
}

}  // namespace vesk
