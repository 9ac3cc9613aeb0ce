#pragma once
// One falling blade: it accelerates down from where it was dropped and hurts each target of its
// shooter it touches on the way; at HitHeight it lands, stays DurationAfterHit seconds, and goes
// back to its pool.
#include <memory>

#include "core/vesk_component.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class World;
class ICharacter;
class IHitListener;
class Collider;
struct Collision;

class FallingObject final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(FallingObject)
public:
    FallingObject() = default;
    FallingObject(const FallingObject& other)
        : VeskComponent(other),
          IPooledEntity(other),
          HitHeight(other.HitHeight),
          DurationAfterHit(other.DurationAfterHit),
          StartingSpeed(other.StartingSpeed),
          Gravity(other.Gravity) {}

    float HitHeight = 0;
    float DurationAfterHit = 5;
    float StartingSpeed = 20;
    float Gravity = 9.8f;

    void OnInit() override;
    void Init(World* world, ICharacter* shooter, std::shared_ptr<IHitListener> hitApplier);
    void OnUpdate() override;
    void OnDisable() override { _hitApplier.reset(); }
    void OnTriggerEnter(Collider& other) override { OnContact(other); }
    void OnCollisionEnter(const Collision& collision) override;
    /// A touching collider: its target (if any) is hit while the blade still falls.
    void OnContact(Collider& other);

    bool Landed() const { return _hit; }

private:
    bool _hit = false;
    float _speed = 0;
    World* _world = nullptr;
    ICharacter* _shooterCharacter = nullptr;
    float _timeToRemove = 0;
    std::shared_ptr<IHitListener> _hitApplier;
};

}  // namespace vesk
