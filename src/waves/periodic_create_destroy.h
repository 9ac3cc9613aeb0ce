#pragma once
// Load test of the enemy pools: each frame, once the scene's test spawn manager has its world, up to
// DespawnPerFrame enemies chosen at random are destroyed and up to SpawnPerFrame new ones made on a
// disc around the origin, keeping the world below MaxEnemyCount. Test scenes only.
#include <vector>

#include "core/vesk_component.h"
#include "waves/wave_configuration.h"

namespace vesk {

class TestSpawnManager;

class PeriodicCreateDestroy : public VeskComponent {
    VESK_COMPONENT(PeriodicCreateDestroy)
public:
    PeriodicCreateDestroy() = default;
    /// A clone copies the designer values and finds its own spawn manager.
    PeriodicCreateDestroy(const PeriodicCreateDestroy& other)
        : VeskComponent(other),
          SpawnPerFrame(other.SpawnPerFrame),
          DespawnPerFrame(other.DespawnPerFrame),
          Enemies(other.Enemies),
          SpawnRadius(other.SpawnRadius),
          MaxEnemyCount(other.MaxEnemyCount) {}

    int SpawnPerFrame = 10;
    int DespawnPerFrame = 10;
    /// Only EnemyTemplate and Count are read; a kind is drawn in proportion to its Count.
    std::vector<SpawnEntry> Enemies;
    float SpawnRadius = 10;
    int MaxEnemyCount = 1000;

    /// The entry for u in [0, 1]: the first whose running share of the total count reaches u; null
    /// when there is none (no entries, no counts, or u above the last sum by rounding).
    const SpawnEntry* Choose(float u) const;

    void OnStart() override;
    void OnUpdate() override;

private:
    Handle<TestSpawnManager> _testSpawner;
};

}  // namespace vesk
