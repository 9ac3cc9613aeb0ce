/*
 * Hands a collider's life cycle and shape changes to the internals of the physics world it has
 * joined. Joining happens on create or enable through PhysicsWorld::Join; the other paths forward
 * nothing while the world pointer is null.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace vesk {

// _world and _state stay null, so a copy joins a world by itself and does not share the original's
// registration.
Collider::Collider(const Collider& other)
    : Component(other),
      _dimensions(other._dimensions),
      _axis(other._axis),
      _shape(other._shape),
      _isTrigger(other._isTrigger),
      _center(other._center) {}

Collider::~Collider() {
    // OnDestroy nulls _world, so a collider that went through it is not unregistered twice.
    if (_world) _world->_impl->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_world && _state) _world->_impl->ShapeChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return _state ? _state->BodyOwner : nullptr;
}

void Collider::OnCreate() {
    // Made ready while still inactive, so that a pooled entity's first activation allocates nothing.
    PhysicsWorld::Join(*this).Prepare(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Join(*this).Enabled(*this);
}

void Collider::OnDisable() {
    if (_world) _world->_impl->Disabled(*this);
}

void Collider::OnDestroy() {
    if (!_world) return;
    _world->_impl->Unregister(*this);
    _world = nullptr;
}

}  // namespace vesk
