/*
 * Holds back the test world until its animation data is settled. OnStart makes the world at once
 * if no load is needed, otherwise a routine waits for the load and makes it afterwards, even when
 * loading failed. OnUpdate does nothing until then.
 */
#include "waves/test_spawn_manager.h"

#include "platform/anim/animation_instancing.h"
#include "platform/base/log.h"
#include "platform/scene/routines.h"
#include "platform/scene/time.h"
#include "run/world.h"
#include "skills/projectile.h"

namespace vesk {

TestSpawnManager::TestSpawnManager() = default;
TestSpawnManager::TestSpawnManager(const TestSpawnManager& other)
    : VeskComponent(other), AnimationBundlePath(other.AnimationBundlePath) {}
// Defined here, where World is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
TestSpawnManager::~TestSpawnManager() = default;

void TestSpawnManager::OnStart() {
    Time::SetTargetFrameRate(kTargetFrameRate);
    if (AnimationBundlePath.empty() || AnimationDataStore::Current().IsDataLoaded(AnimationBundlePath)) {
        CreateWorld();
        return;
    }
    AnimationLoadTask task = AnimationDataStore::Current().LoadAsync(AnimationBundlePath);
    Routines::WaitUntil(
        *this, [task]() { return task.IsDone(); },
        [this, task]() {
            if (!task.Succeeded())
                Log::Warning("animation data: " + task.Error() + "; enemies play unanimated");
            CreateWorld();
        });
}

void TestSpawnManager::CreateWorld() {
    if (!_world) _world = std::make_unique<vesk::World>(GetScene());
}

void TestSpawnManager::OnUpdate() {
    // The world's physics never steps on its own.
    if (_world) _world->Update(Time::DeltaTime());
}

void TestSpawnManager::OnDestroy() {
    _world.reset();
}

}  // namespace vesk
