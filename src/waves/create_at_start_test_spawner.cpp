/*
 * Waits, frame by frame, until the test spawn manager is found and has its world, then creates all
 * drops and enemies in one frame and stays idle after that.
 */
#include "waves/create_at_start_test_spawner.h"

#include "characters/enemy_script.h"
#include "platform/base/random.h"
#include "platform/scene/scene.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "waves/test_spawn_manager.h"

namespace vesk {

void CreateAtStartTestSpawner::OnUpdate() {
    if (_placed) return;
    if (!_manager) _manager = GetScene().FindComponent<TestSpawnManager>();
    TestSpawnManager* manager = _manager.Get();
    World* world = manager ? manager->GetWorld() : nullptr;
    if (!world) return;
    // Set only once a world exists, so earlier frames keep retrying and later ones return at once.
    _placed = true;
    const glm::quat identity(1, 0, 0, 0);
    auto randomPoint = [this]() {
        const glm::vec2 p = Random::Engine().InsideUnitCircle() * SpawnRadius;
        // The circle's second axis becomes z, which puts the points on the ground plane y = 0.
        return glm::vec3(p.x, 0.0f, p.y);
    };
    for (const TestDropEntry& d : Drops) {
        // A negative index, such as the default -1, means that no template was given.
        if (d.DropTemplate < 0) continue;
        for (int i = 0; i < d.Count; ++i) world->CreateGem(d.DropTemplate, randomPoint(), identity);
    }
    for (const SpawnEntry& e : Enemies) {
        if (e.EnemyTemplate < 0) continue;
        for (int i = 0; i < e.Count; ++i) {
            // Never given a target, so no AI is made: the enemy stands where it is put.
            EnemyScript* enemy = world->CreateEnemy(e.EnemyTemplate, randomPoint(), identity);
            enemy->Speed = 0;
        }
    }
}

}  // namespace vesk
