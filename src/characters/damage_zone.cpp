/*
 * Counts down a lifetime and a damage timer on the fixed step. When the timer runs out a flag is
 * raised until the next step, and contacts reported meanwhile go to the hit listener. Init
 * supplies the lifetime, which OnInit leaves alone.
 */
#include "characters/damage_zone.h"

#include "characters/i_hit_listener.h"
#include "gameplay/i_character.h"
#include "platform/physics/collision.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"

namespace vesk {

void DamageZone::Init(ICharacter* shooterCharacter, IHitListener* hitListener, float duration) {
    _shooterCharacter = shooterCharacter;
    _hitListener = hitListener;
    _duration = duration;
}

void DamageZone::OnInit() {
    _damageThisFrame = false;
    // Starting at 0 lets the first fixed step deal damage already.
    _damageTimer = 0;
}

void DamageZone::OnFixedUpdate() {
    const float step = Time::FixedDeltaTime();
    _damageThisFrame = false;
    _duration -= step;
    _damageTimer -= step;
    if (_duration <= 0) {
        EntityFactory::Instance().Release(&GetEntity());
        return;
    }
    if (_damageTimer <= 0) {
        _damageThisFrame = true;
        // Adding the period rather than assigning it keeps the overshoot: with a 0.02 step the
        // timer falls from 0 to -0.02 and becomes 0.18.
        _damageTimer += _damagePeriod;
    }
}

void DamageZone::OnCollisionEnter(const Collision& collision) {
    if (collision.OtherCollider) OnContact(*collision.OtherCollider);
}
void DamageZone::OnCollisionStay(const Collision& collision) {
    if (collision.OtherCollider) OnContact(*collision.OtherCollider);
}

void DamageZone::OnContact(Collider& other) {
    if (!_damageThisFrame || !_shooterCharacter || !_hitListener) return;
    ICharacter* target = nullptr;
    if (_shooterCharacter->TryGetTargetOnCollision(other, target) && target)
        _hitListener->OnContinousHit(GetEntity(), *target, _damagePeriod);
}

}  // namespace vesk
