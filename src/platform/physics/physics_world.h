#pragma once
// The physics world of one scene (a scene service, destroyed after the scene's entities). It never
// steps on its own: Simulate(dt) advances it by exactly dt, with no sub-steps, and then delivers the
// contacts of that step to the components of both sides.
//
// Contacts are delivered from a snapshot taken after the step, so a callback may deactivate or
// release entities, activate others, add bodies or run queries. A pair whose side is inactive by
// the time of its callback is skipped; deactivating an entity ends its contacts with no exit
// callbacks, and it takes part in no query until it is active again (back where its transform is,
// at rest, with no contact history).
//
// Only pairs that a component on either side (the collider's entity or its body's) has contact
// hooks for are snapshotted and delivered; the others (a crowd's enemies pushing each other) are
// only counted as touching. A listener added to a touching pair hears it from the next step, as an
// enter.
//
// Queries see bodies where the last step left them and colliders that entered since then where
// their transforms were when they entered; transforms written since the last step are read by the
// next one.
//
// Layers: every collider collides with another when the layer matrix (Layers::Current(), read when
// a body enters the simulation or its entity's layer changes) lets their layers collide, whatever
// their motion: dynamic, kinematic and static pairs alike. A compound body uses its Rigidbody
// entity's layer.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/physics/collision.h"
#include "platform/scene/scene.h"

namespace vesk {

class Collider;
class Rigidbody;
namespace physics_detail {
class WorldImpl;
}

class PhysicsWorld final : public SceneService {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    /// Sizes reserved up front so that steady play does not allocate; beyond them Bullet and the
    /// contact lists grow on the heap.
    struct Capacity {
        int Bodies = 4096;    ///< collision objects
        int Pairs = 12288;    ///< overlapping pairs and contact manifolds
        int Contacts = 8192;  ///< contact points solved per step, touching pairs tracked
    };
    /// Capacity of worlds made from now on.
    static void SetDefaultCapacity(const Capacity& capacity);
    static Capacity DefaultCapacity();
    /// Raises the default capacity to at least `capacity`, field by field (never lowers it).
    static void RaiseDefaultCapacity(const Capacity& capacity);
    /// The capacity a crowd of `bodies` dynamic bodies packed together needs, beside the rest of
    /// a scene (the default capacity's room): a body in a dense crowd has about six neighbours
    /// within its broadphase box (each pair a manifold) and touches four or five of them.
    static Capacity ForCrowd(int bodies);
    /// Steps, in any world of the process, that ended with more pairs, manifolds or contacts than
    /// the world had reserved (each such step allocates). The first one of a world is logged as a
    /// warning with the figures.
    static std::int64_t OverReserveSteps();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of a scene, made on first use.
    static PhysicsWorld& Of(Scene& scene) { return scene.GetService<PhysicsWorld>(); }

    /// Advances by exactly dt seconds and delivers the step's contacts. Does nothing unless dt > 0.
    /// Throws NotSupportedError when called from a contact callback.
    void Simulate(float dt);
    /// Optional observer of every Simulate call that steps (profiling: the time a frame spends in
    /// physics, and how much of it the components' contact callbacks take): called on entry, when
    /// delivery starts and once the contacts are delivered.
    enum class StepPhase : int { Begin = 0, Delivery = 1, End = 2 };
    using StepProbe = void (*)(void* user, StepPhase phase);
    void SetStepProbe(StepProbe probe, void* user) {
        _probe = probe;
        _probeUser = user;
    }

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    /// Colliders overlapping the sphere whose layer is in layerMask, written to buffer in the order
    /// the broadphase reports them. Returns how many were written (at most capacity; a full buffer
    /// may mean that more were left out).
    int OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask, Collider** buffer,
                      int capacity, bool includeTriggers = true);

    /// The closest hit along the ray within maxDistance (direction need not be unit length).
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit& hit, bool hitTriggers = true);
    /// Every hit along the ray, nearest first; returns how many were written (the nearest
    /// `capacity` when there are more).
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::uint32_t layerMask, RaycastHit* buffer, int capacity, bool hitTriggers = true);

    /// Bodies and colliders taking part in the simulation now.
    int SimulatedCount() const;
    /// Touching pairs found by the last step.
    int TouchingPairCount() const;
    std::int64_t StepCount() const;

    /// Routes Bullet's allocations through the allocation counter and turns Bullet's profiler off.
    /// Worlds do it themselves; code that makes Bullet objects directly calls it first.
    static void PrepareBullet();

private:
    friend class Collider;
    friend class Rigidbody;
    friend class physics_detail::WorldImpl;
    /// Registers a collider or body with the world of its scene unless it has a world; it joins
    /// again on enable when its world ended with its scene. Returns that world's internals.
    template <class C>
    static physics_detail::WorldImpl& Join(C& component);
    std::unique_ptr<physics_detail::WorldImpl> _impl;
    StepProbe _probe = nullptr;
    void* _probeUser = nullptr;
};

}  // namespace vesk
