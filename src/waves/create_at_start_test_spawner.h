#pragma once
// Test-scene spawner: as soon as the scene's test spawn manager has its world, it places, once, a
// number of drops of each configured kind and of enemies of each configured entry at random points
// inside a circle around the origin. The enemies stand still and have no AI.
#include <vector>

#include "core/vesk_component.h"
#include "waves/wave_configuration.h"

namespace vesk {

class TestSpawnManager;

struct TestDropEntry {
    int DropTemplate = -1;
    int Count = 0;
};

class CreateAtStartTestSpawner : public VeskComponent {
    VESK_COMPONENT(CreateAtStartTestSpawner)
public:
    CreateAtStartTestSpawner() = default;
    /// A clone copies what to place; it places it once more.
    CreateAtStartTestSpawner(const CreateAtStartTestSpawner& other)
        : VeskComponent(other), Drops(other.Drops), Enemies(other.Enemies), SpawnRadius(other.SpawnRadius) {}

    std::vector<TestDropEntry> Drops;
    /// Only EnemyTemplate and Count are read.
    std::vector<SpawnEntry> Enemies;
    float SpawnRadius = 15;

    bool Placed() const { return _placed; }

    void OnUpdate() override;

private:
    Handle<TestSpawnManager> _manager;
    bool _placed = false;
};

}  // namespace vesk
