/*
 * Moves the blade by its own speed each frame and passes contacts to the hit listener after the
 * shooter has decided whether the collider is a target. OnInit resets the fall, and Init must
 * supply shooter and listener before a contact has any effect. The _hit flag marks the landing,
 * not a struck target: it ends the fall and the damage and starts the removal countdown.
 */
#include "skills/falling_object.h"

#include "characters/i_hit_listener.h"
#include "gameplay/i_character.h"
#include "platform/physics/collision.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"

namespace vesk {

void FallingObject::OnInit() {
    _speed = StartingSpeed;
    _hit = false;
    _timeToRemove = 0;
}

void FallingObject::Init(World* world, ICharacter* shooter, std::shared_ptr<IHitListener> hitApplier) {
    _world = world;
    _shooterCharacter = shooter;
    _hitApplier = std::move(hitApplier);
}

void FallingObject::OnUpdate() {
    const float dt = Time::DeltaTime();
    if (_hit) {
        _timeToRemove -= dt;
        if (_timeToRemove <= 0) EntityFactory::Instance().Release(&GetEntity());
        return;
    }
    // Speed grows before the move: from 20 with gravity 9.8 and a 0.1 s frame it becomes 20.98, a
    // drop of 2.098.
    _speed += Gravity * dt;
    glm::vec3 position = GetTransform().Position();
    position.y -= _speed * dt;
    if (position.y <= HitHeight) {
        // A long frame can overshoot the ground, so the height is set back to it.
        position.y = HitHeight;
        _hit = true;
        _timeToRemove = DurationAfterHit;
    }
    GetTransform().SetPosition(position);
}

void FallingObject::OnCollisionEnter(const Collision& collision) {
    if (collision.OtherCollider) OnContact(*collision.OtherCollider);
}

void FallingObject::OnContact(Collider& other) {
    if (_hit || !_shooterCharacter || !_hitApplier) return;
    ICharacter* target = nullptr;
    if (_shooterCharacter->TryGetTargetOnCollision(other, target) && target)
        _hitApplier->OnHit(GetEntity(), *target);
}

}  // namespace vesk
