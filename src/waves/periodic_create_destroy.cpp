/*
 * Destroys random enemies and then refills in the same frame, so that enemies keep being replaced
 * even when the world is at its limit. Choose turns one random number into an entry weighted by
 * Count.
 */
#include "waves/periodic_create_destroy.h"

#include "characters/enemy_script.h"
#include "platform/base/random.h"
#include "platform/scene/entity.h"
#include "run/world.h"
#include "waves/test_spawn_manager.h"

namespace vesk {

void PeriodicCreateDestroy::OnStart() {
    _testSpawner = GetEntity().GetComponent<TestSpawnManager>();
}

// With counts 1 and 3 the running shares are 0.25 and 1, so u = 0.2 gives the first entry and u =
// 0.5 the second.
const SpawnEntry* PeriodicCreateDestroy::Choose(float u) const {
    float total = 0;
    for (const SpawnEntry& e : Enemies) total += static_cast<float>(e.Count);
    if (total <= 0) return nullptr;
    float sum = 0;
    for (const SpawnEntry& e : Enemies) {
        sum += static_cast<float>(e.Count) / total;
        if (sum >= u) return &e;
    }
    return nullptr;
}

void PeriodicCreateDestroy::OnUpdate() {
    TestSpawnManager* spawner = _testSpawner.Get();
    World* world = spawner ? spawner->GetWorld() : nullptr;
    if (!world) return;
    Random& random = Random::Engine();
    // The count is read anew before each draw, so the loop stops once no enemy is left.
    for (int i = 0; i < DespawnPerFrame && world->Enemies().Count() > 0; ++i)
        world->DestroyEnemy(world->Enemies()[random.Range(0, world->Enemies().Count())]);
    const glm::quat identity(1, 0, 0, 0);
    for (int made = 0; made < SpawnPerFrame && world->Enemies().Count() < MaxEnemyCount; ++made) {
        const SpawnEntry* entry = Choose(random.Value());
        // A failed draw still uses up one of the frame's attempts, so the loop ends even if no
        // entry can spawn.
        if (!entry || entry->EnemyTemplate < 0) continue;
        const glm::vec2 p = random.InsideUnitCircle() * SpawnRadius;
        world->CreateEnemy(entry->EnemyTemplate, glm::vec3(p.x, 0, p.y), identity);
    }
}

}  // namespace vesk
