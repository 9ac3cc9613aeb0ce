/*
 * Holds a body's settings and queued motion and mirrors them into its Bullet object while that is
 * simulated. Most setters store the value first and then have the world apply the settings again
 * when a state exists. Velocity goes straight to the Bullet object while Live() holds; otherwise
 * it waits in the component until WorldImpl::EnterBody picks it up. Continuous forces add up in
 * fields that PreStep consumes. The lifecycle hooks join and leave the world, which owns the
 * state.
 */
#include "platform/physics/rigidbody.h"

#include "platform/base/errors.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/transform.h"

namespace vesk {

using physics_detail::ToBt;
using physics_detail::ToGlm;

// Motion, pending forces, _world and _state keep their defaults, so a copy starts at rest and
// shares no Bullet object with its source.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _useGravity(other._useGravity),
      _kinematic(other._kinematic),
      _constraints(other._constraints) {}

Rigidbody::~Rigidbody() {
    if (_world) _world->_impl->Unregister(*this);
}

// False while a teleport is pending: the Bullet object then still holds the old motion, which
// EnterBody will overwrite, so reads and writes must use the stored fields.
bool Rigidbody::Live() const {
    return _state && _state->Object && _state->Live && !_state->Teleport;
}

glm::vec3 Rigidbody::Masked(const glm::vec3& v, bool angular) const {
    // The rotation flags sit three bits above the position flags. LockRotationY is 16; shifted by
    // 3 it gives 2, which zeroes y.
    const int bits = static_cast<int>(_constraints) >> (angular ? 3 : 0);
    return glm::vec3((bits & 1) ? 0.0f : v.x, (bits & 2) ? 0.0f : v.y, (bits & 4) ? 0.0f : v.z);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(mass > 0.0f)) throw ArgumentOutOfRangeError("mass");
    _mass = mass;
    if (_state) _world->_impl->ApplyBodySettings(*_state);
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f)) throw ArgumentOutOfRangeError("drag");
    _drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f)) throw ArgumentOutOfRangeError("drag");
    _angularDrag = drag;
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_state) _world->_impl->ApplyBodySettings(*_state);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (!_state) return;
    _world->_impl->ApplyBodySettings(*_state);
    if (Live() && kinematic) {
        // From here the transform drives it; start the sweep where it is.
        btRigidBody& o = *_state->Object;
        o.setInterpolationWorldTransform(o.getWorldTransform());
        o.setLinearVelocity(btVector3(0, 0, 0));
        o.setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (!_state) return;
    _world->_impl->ApplyBodySettings(*_state);
    if (Live()) {
        btRigidBody& o = *_state->Object;
        // Removes motion already under way along a newly locked axis; the factors set by
        // ApplyBodySettings limit later changes but leave the present velocity alone.
        o.setLinearVelocity(ToBt(Masked(ToGlm(o.getLinearVelocity()), false)));
        o.setAngularVelocity(ToBt(Masked(ToGlm(o.getAngularVelocity()), true)));
    }
}

glm::vec3 Rigidbody::Velocity() const {
    return Live() ? ToGlm(_state->Object->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    const glm::vec3 v = Masked(velocity, false);
    if (Live())
        _state->Object->setLinearVelocity(ToBt(v));
    else
        _velocity = v;
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return Live() ? ToGlm(_state->Object->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    const glm::vec3 w = Masked(velocity, true);
    if (Live())
        _state->Object->setAngularVelocity(ToBt(w));
    else
        _angularVelocity = w;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            return;
        case ForceMode::Acceleration:
            _acceleration += force;
            return;
        case ForceMode::Impulse:
            // Goes through SetVelocity, so locked axes stay zero and a body outside the simulation
            // keeps the change for its entry. An impulse of 6 on a mass of 2 adds 3.
            SetVelocity(Velocity() + force / _mass);
            return;
        case ForceMode::VelocityChange:
            SetVelocity(Velocity() + force);
            return;
    }
    throw ArgumentOutOfRangeError("mode");
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_kinematic) return;
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            return;
        case ForceMode::Acceleration:
            _angularAcceleration += torque;
            return;
        case ForceMode::Impulse:
            // Turning the impulse into angular velocity needs the inertia held by the Bullet
            // object, so without a live one the impulse is stored.
            if (Live())
                _state->Object->applyTorqueImpulse(ToBt(torque));
            else
                _angularImpulse += torque;
            return;
        case ForceMode::VelocityChange:
            SetAngularVelocity(AngularVelocity() + torque);
            return;
    }
    throw ArgumentOutOfRangeError("mode");
}

void Rigidbody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    _velocity = _angularVelocity = _angularImpulse = glm::vec3(0.0f);
    // The next Sync reads the transform written above. A velocity set before that Sync survives,
    // because Live() is false and it lands in the stored field.
    if (_state) _world->_impl->Teleported(*this);
}

void Rigidbody::OnCreate() {
    // Made ready while still inactive, so that a pooled entity's first activation allocates nothing.
    PhysicsWorld::Join(*this).Prepare(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Join(*this).Enabled(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->_impl->Disabled(*this);
}

void Rigidbody::OnDestroy() {
    if (!_world) return;
    _world->_impl->Unregister(*this);
    _world = nullptr;
}

}  // namespace vesk
