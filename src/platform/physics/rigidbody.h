#pragma once
// A simulated body. Dynamic bodies move under forces, gravity and contacts and write their pose
// back to the entity's transform after each step; kinematic bodies follow the transform that game
// code writes and push dynamic ones. The body's shape is made of the colliders on its entity and
// on child entities that have no body of their own; their places and sizes within the body are
// read when it is built: when it is enabled and when one of its colliders is enabled, disabled or
// changed (re-parenting a collider or scaling it by its transform later is not followed).
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace vesk {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
class WorldImpl;
}  // namespace physics_detail

enum class ForceMode : int {
    Force = 0,           ///< continuous, in newtons: accumulated until the next step
    Acceleration = 1,    ///< continuous, mass ignored
    Impulse = 2,         ///< instantaneous: velocity changes by impulse / mass at once
    VelocityChange = 3,  ///< instantaneous, mass ignored
};

/// Axes that the simulation may not move or turn the body along (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    LockPositionX = 1,
    LockPositionY = 2,
    LockPositionZ = 4,
    LockRotationX = 8,
    LockRotationY = 16,
    LockRotationZ = 32,
    LockPosition = 7,
    LockRotation = 56,
    LockAll = 63,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody final : public Component {
    VESK_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    /// Copies the settings; the copy gets a body of its own when it is enabled.
    Rigidbody(const Rigidbody& other);
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    /// Throws ArgumentOutOfRangeError("mass") unless mass > 0.
    void SetMass(float mass);

    /// Linear drag: each step, before it, velocity is multiplied by 1 / (1 + drag × dt).
    float Drag() const { return _drag; }
    /// Throws ArgumentOutOfRangeError("drag") below 0.
    void SetDrag(float drag);
    /// The same rule for the angular velocity.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);

    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);

    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second around each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// The continuous force (newtons, accelerations times mass included) waiting for the next step.
    glm::vec3 PendingForce() const { return _force + _acceleration * _mass; }

    /// Moves the body and its entity at once and stops it, dropping Bullet's cached pairs (a
    /// relocation). Writing the transform instead places a dynamic body and keeps its velocity.
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

    /// Registers with the scene's world and makes its physics object, also on an inactive entity.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::WorldImpl;

    bool Live() const;
    glm::vec3 Masked(const glm::vec3& v, bool angular) const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _kinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // Motion kept here while the body is not in the simulation (before its first step, while
    // inactive); applied when it enters.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    glm::vec3 _angularImpulse{0.0f};
    // Accumulated for the next step.
    glm::vec3 _force{0.0f};
    glm::vec3 _acceleration{0.0f};
    glm::vec3 _torque{0.0f};
    glm::vec3 _angularAcceleration{0.0f};

    PhysicsWorld* _world = nullptr;
    physics_detail::BodyState* _state = nullptr;
};

}  // namespace vesk
