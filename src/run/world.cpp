#include "run/world.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace vesk {

World::World() : World(Engine::Current().ActiveScene()) {}

// The physics world never steps on its own, so from here on physics advances only through Update.
World::World(Scene& scene) : _physics(&PhysicsWorld::Of(scene)) {
    Listeners.reserve(8);
    _enemies.Init(kReservedEntities);
    _gems.Init(kReservedEntities);
    _projectiles.Init(kReservedEntities);
    _queryManager = std::make_unique<QueryManager>(*this, *_physics);
}

World::~World() {
    if (_queryManager) _queryManager->Destroy();
}

void World::StepPhysics(float dt) {
    if (dt > 0) _physics->Simulate(dt);
}

}  // namespace vesk
