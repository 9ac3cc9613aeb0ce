#pragma once
// A loaded fight for allocation checks and benchmarks: the real run scene, with the hero out of
// harm's way while its crowd is kept at a fixed size: chasing enemies that do not die, projectiles
// flying out of the hero through them, and drops lying around. The hero stands still, or walks a
// circle so that a crowd that has caught up keeps churning around it (the converged crowd: the
// dearest case, with thousands of touching pairs).
#include <memory>

#include <glm/vec3.hpp>

#include "core/vesk_component.h"

namespace vesk {

class GameManager;
class ActiveSkillStats;
class IHitListener;
class PlayerScript;

struct StressCounts {
    int Enemies = 1000;
    int Projectiles = 300;
    int Drops = 1000;
    /// Radius of the hero's walk around where it started, in metres; 0 keeps it standing.
    float HeroCircle = 0;
    /// The hero's walking speed on that circle (below the crowd's, so that the crowd keeps up).
    float HeroSpeed = 3.0f;
    /// Seconds the full crowd chases the hero before Converged() holds.
    float ChaseSeconds = 0;
    /// Projectiles pass through every enemy they meet (instead of stopping at their second).
    bool Piercing = false;
    /// The hero keeps every active skill of the scene's skill repository, each at its top level
    /// (its active slots are raised to hold them all), instead of holding none.
    bool AllSkills = false;
};

/// The converged crowd of `enemies`: the hero circles and the crowd has chased it long enough to
/// have closed in (the outer spawn ring is 70 m out; the slowest enemy needs about 20 s).
StressCounts ConvergedCrowd(int enemies);

/// The default stress crowd with the hero holding every active skill at its top level.
StressCounts AllSkillsCrowd();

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
    /// Filled, and the crowd has chased the hero for ChaseSeconds since it was first placed.
    bool Converged() const;

private:
    void Setup();
    void GiveAllSkills(PlayerScript& hero);
    int _enemyTemplate = -1;
    int _dropTemplate = -1;
    int _projectileTemplate = -1;
    std::shared_ptr<ActiveSkillStats> _stats;
    std::shared_ptr<IHitListener> _hits;
    int _spawned = 0;
    bool _ready = false;
    glm::vec3 _circleCentre{0.0f};
    float _circleAngle = 0;
    float _chased = 0;
};

/// Builds the stress scene into `scene` (content must be loaded): the run scene and a driver.
/// The stress projectiles hit without damage, so the crowd stays.
StressDriver& BuildStressScene(class Scene& scene, const StressCounts& counts);

}  // namespace vesk
