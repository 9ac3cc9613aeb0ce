#pragma once
// A loaded fight for allocation checks and benchmarks: the real run scene, with the hero standing
// still and out of harm's way while its crowd is kept at a fixed size: chasing enemies that do not
// die, projectiles flying out of the hero through them, and drops lying around.
#include <memory>

#include "core/vesk_component.h"

namespace vesk {

class GameManager;
class ActiveSkillStats;
class IHitListener;

struct StressCounts {
    int Enemies = 1000;
    int Projectiles = 300;
    int Drops = 1000;
};

class StressDriver : public VeskComponent {
    VESK_COMPONENT(StressDriver)
public:
    StressDriver() = default;
    StressDriver(const StressDriver& other) : VeskComponent(other), Counts(other.Counts) {}

    StressCounts Counts;
    /// The run controller of the scene (found when null).
    GameManager* Manager = nullptr;

    /// Once the run has started, tops every list up to its count (each frame).
    void OnUpdate() override;
    bool Filled() const;

private:
    void Setup();
    int _enemyTemplate = -1;
    int _dropTemplate = -1;
    int _projectileTemplate = -1;
    std::shared_ptr<ActiveSkillStats> _stats;
    std::shared_ptr<IHitListener> _hits;
    int _spawned = 0;
    bool _ready = false;
};

/// Builds the stress scene into `scene` (content must be loaded): the run scene and a driver.
/// The stress projectiles hit without damage, so the crowd stays.
StressDriver& BuildStressScene(class Scene& scene, const StressCounts& counts);

}  // namespace vesk
