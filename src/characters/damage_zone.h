#pragma once
// A pooled area that hurts whatever its shooter may hit while it touches it: once per damage period
// (on the fixed step) it deals one period's worth of area damage to each touching target, and it
// goes back to the entity factory when its duration runs out.
#include "core/vesk_component.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class ICharacter;
class IHitListener;

class DamageZone final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(DamageZone)
public:
    DamageZone() = default;

    void Init(ICharacter* shooterCharacter, IHitListener* hitListener, float duration);

    float DamagePeriod() const { return _damagePeriod; }
    void SetDamagePeriod(float seconds) { _damagePeriod = seconds; }
    float RemainingDuration() const { return _duration; }
    bool DamageThisFrame() const { return _damageThisFrame; }

    void OnInit() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override { OnContact(other); }
    void OnTriggerStay(Collider& other) override { OnContact(other); }

    /// A touching collider: its target (if any) takes the zone's damage when this step deals it.
    void OnContact(Collider& other);

private:
    IHitListener* _hitListener = nullptr;
    float _duration = 0;
    float _damagePeriod = 0.2f;
    float _damageTimer = 0;
    bool _damageThisFrame = false;
    ICharacter* _shooterCharacter = nullptr;
};

}  // namespace vesk
