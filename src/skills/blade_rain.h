#pragma once
// A rain of blades over a circle of the ground: BladeCount blades spread evenly over RainDuration
// seconds, each dropped from BladeStartHeight at a random point of the circle. When the last blade
// has had time to land the rain tells its callback its Id and goes back to its pool.
#include <memory>

#include <glm/vec3.hpp>

#include "core/vesk_component.h"
#include "run/event_dispatcher.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class World;
class ICharacter;
class IHitListener;

class BladeRain final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(BladeRain)
public:
    using Callback = EventDispatcher<int>::Action;

    BladeRain() = default;
    BladeRain(const BladeRain& other)
        : VeskComponent(other),
          IPooledEntity(other),
          FallingObject(other.FallingObject),
          BladeCount(other.BladeCount),
          RainDuration(other.RainDuration),
          BladeStartHeight(other.BladeStartHeight) {}

    /// The template of one blade (a FallingObject).
    int FallingObject = -1;
    int BladeCount = 10;
    float RainDuration = 5;
    float BladeStartHeight = 60;
    int Id = -1;

    void OnInit() override;
    void Init(World* world, ICharacter* shooter, std::shared_ptr<IHitListener> hitApplier,
              const glm::vec3& groundPos, float radius, Callback onDestroyedCallback);
    void OnUpdate() override;
    void OnDisable() override { _hitApplier.reset(); }

    bool Finished() const { return _finished; }
    int RemainingBladeCount() const { return _remainingBladeCount; }

private:
    void SpawnBlade();

    World* _world = nullptr;
    ICharacter* _shooterCharacter = nullptr;
    std::shared_ptr<IHitListener> _hitApplier;
    float _timer = 0;
    int _remainingBladeCount = 0;
    float _partialBlades = 0;
    glm::vec3 _groundPos{0.0f};
    float _radius = 0;
    Callback _onDestroyedCallback;
    bool _finished = false;
    static inline int _nextId = 0;
};

}  // namespace vesk
