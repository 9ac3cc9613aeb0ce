#pragma once
// Test-scene stand-in for the run controller: runs as fast as it can, makes sure the animation data
// of its bundle is loaded (loading it first when needed), then creates its own world and steps it
// each frame. The create-at-start spawner fills that world.
#include <memory>
#include <string>

#include "core/vesk_component.h"

namespace vesk {

class World;

class TestSpawnManager : public VeskComponent {
    VESK_COMPONENT(TestSpawnManager)
public:
    static constexpr int kTargetFrameRate = 10000;

    TestSpawnManager();
    /// A clone copies the bundle path; it makes its own world.
    TestSpawnManager(const TestSpawnManager& other);
    ~TestSpawnManager() override;

    /// Animation data to have loaded before the world is made; empty: none.
    std::string AnimationBundlePath;

    /// Null until the animation data is ready.
    vesk::World* GetWorld() const { return _world.get(); }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CreateWorld();

    std::unique_ptr<vesk::World> _world;
};

}  // namespace vesk
