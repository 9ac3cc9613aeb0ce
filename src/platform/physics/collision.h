#pragma once
// What contact callbacks and ray casts report.
#include <glm/vec3.hpp>

namespace vesk {

class Collider;
class Entity;
class Rigidbody;

/// One point of a contact, seen from the collider that receives the callback.
struct ContactPoint {
    glm::vec3 Point{0.0f};   ///< on the other collider's surface, world space
    glm::vec3 Normal{0.0f};  ///< unit, from the other collider towards this one
    float Separation = 0;    ///< negative while the two overlap
};

/// A solid contact, as delivered to OnCollisionEnter / Stay / Exit of the components on this side.
/// The pointers are valid during the callback only.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* ThisCollider = nullptr;
    Collider* OtherCollider = nullptr;
    Entity* OtherEntity = nullptr;
    Rigidbody* OtherRigidbody = nullptr;  ///< null when the other collider has no body
    /// The other side's velocity minus this side's: dynamic bodies as they entered the step (how hard
    /// they met), kinematic ones over the step.
    glm::vec3 RelativeVelocity{0.0f};
    /// 0 on exit (the two no longer touch).
    int ContactCount = 0;
    ContactPoint Contacts[kMaxContacts];
};

/// One ray hit.
struct RaycastHit {
    Collider* HitCollider = nullptr;
    Entity* HitEntity = nullptr;
    Rigidbody* HitRigidbody = nullptr;  ///< null when the collider has no body
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0;  ///< from the ray's origin
};

}  // namespace vesk
