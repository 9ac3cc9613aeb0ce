#pragma once
// The shape a physics body collides with. A collider on an entity (or below it) that carries a
// Rigidbody is part of that body; a collider with no body above it is static until game code moves
// its transform, and kinematic from then on (what it pushes then gets its velocity). Either way it
// reports contacts with every collider whose layer its own collides with, transform-driven ones
// included. The concrete shapes are in shape_colliders.h.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/physics/collision.h"
#include "platform/scene/component.h"

namespace vesk {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderState;
class WorldImpl;
}  // namespace physics_detail

enum class ColliderShape : int { Sphere = 0, Capsule = 1, Box = 2 };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape Shape() const { return _shape; }

    /// A trigger reports OnTriggerEnter / Stay / Exit and never pushes or is pushed.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    /// Offset of the shape's centre in the entity's local space (scaled with the entity).
    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    /// The body this collider belongs to: the nearest active Rigidbody on its entity or an
    /// ancestor, as of the world's last update (steps and queries update it). Null when static.
    Rigidbody* AttachedRigidbody() const;

    /// Registers with the scene's world and makes its physics objects, also on an inactive entity.
    void OnCreate() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    // A collider hears nothing of its own contacts; the components beside it (and on its body's
    // entity) do.
    void OnCollisionEnter(const Collision&) final {}
    void OnCollisionStay(const Collision&) final {}
    void OnCollisionExit(const Collision&) final {}
    void OnTriggerEnter(Collider&) final {}
    void OnTriggerStay(Collider&) final {}
    void OnTriggerExit(Collider&) final {}

protected:
    explicit Collider(ColliderShape shape) : _shape(shape) {}
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;

    /// Shape dimensions: sphere (radius, -, -), capsule (radius, height, -), box (size).
    glm::vec3 _dimensions{0.5f};
    /// Capsule axis: 0 x, 1 y, 2 z.
    int _axis = 1;
    /// Call after changing a dimension: the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class physics_detail::WorldImpl;

    ColliderShape _shape;
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    PhysicsWorld* _world = nullptr;
    physics_detail::ColliderState* _state = nullptr;
};

}  // namespace vesk
