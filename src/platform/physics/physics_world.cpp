/*
 * Forwards queries, gravity, counts and stepping to WorldImpl, and itself handles the process-wide
 * default capacity, the joining of components and the step probe. A world is built with the
 * default capacity in force at that moment, so a change has to come before the scene's world is
 * first used.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace vesk {
namespace {
PhysicsWorld::Capacity g_defaultCapacity;
}

void PhysicsWorld::SetDefaultCapacity(const Capacity& capacity) {
    g_defaultCapacity = capacity;
}
PhysicsWorld::Capacity PhysicsWorld::DefaultCapacity() {
    return g_defaultCapacity;
}

void PhysicsWorld::RaiseDefaultCapacity(const Capacity& capacity) {
    g_defaultCapacity.Bodies = std::max(g_defaultCapacity.Bodies, capacity.Bodies);
    g_defaultCapacity.Pairs = std::max(g_defaultCapacity.Pairs, capacity.Pairs);
    g_defaultCapacity.Contacts = std::max(g_defaultCapacity.Contacts, capacity.Contacts);
}

// Starts from the struct's built-in figures, not the current default, so repeated calls do not add
// up. For 1000 bodies: 4096 + 1000 = 5096 bodies, 12288 + 8000 = 20288 pairs and 8192 + 5000 =
// 13192 contacts; a negative count is taken as 0.
PhysicsWorld::Capacity PhysicsWorld::ForCrowd(int bodies) {
    const Capacity room;  // what the rest of a scene takes
    const int n = std::max(bodies, 0);
    Capacity c;
    c.Bodies = room.Bodies + n;
    c.Pairs = room.Pairs + 8 * n;
    c.Contacts = room.Contacts + 5 * n;
    return c;
}

std::int64_t PhysicsWorld::OverReserveSteps() {
    return physics_detail::WorldImpl::OverReserveSteps();
}

template <class C>
physics_detail::WorldImpl& PhysicsWorld::Join(C& component) {
    // A component that has a world is left alone, so create and enable can both call this and
    // register only once.
    if (!component._world) {
        component._world = &Of(component.GetScene());
        component._world->_impl->Register(component);
    }
    return *component._world->_impl;
}
// The template's body is visible only in this source file, so callers elsewhere link against these
// two instantiations.
template physics_detail::WorldImpl& PhysicsWorld::Join(Collider&);
template physics_detail::WorldImpl& PhysicsWorld::Join(Rigidbody&);

void PhysicsWorld::PrepareBullet() {
    physics_detail::InstallBulletHooks();
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _impl(std::make_unique<physics_detail::WorldImpl>(scene, *this, g_defaultCapacity)) {}

PhysicsWorld::~PhysicsWorld() {
    // Entities that moved on to the next scene (marked to survive) join that scene's world.
    std::vector<Component*> moved;
    _impl->DetachAll(moved);
    _impl.reset();
    for (Component* c : moved) {
        // Inactive components are left to join when they are next enabled.
        if (!c->IsActiveAndEnabled() || !c->GetScene().Running()) continue;
        if (auto* col = dynamic_cast<Collider*>(c))
            col->OnEnable();
        else if (auto* body = dynamic_cast<Rigidbody*>(c))
            body->OnEnable();
    }
}

void PhysicsWorld::Simulate(float dt) {
    // Written as a negation so that a NaN dt also counts as no step; the probe then hears nothing
    // from here.
    if (!_probe || !(dt > 0.0f)) {
        _impl->Simulate(dt);
        return;
    }
    _probe(_probeUser, StepPhase::Begin);
    _impl->Simulate(dt);
    _probe(_probeUser, StepPhase::End);
}

glm::vec3 PhysicsWorld::Gravity() const {
    return _impl->Gravity();
}
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _impl->SetGravity(gravity);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                                Collider** buffer, int capacity, bool includeTriggers) {
    return _impl->OverlapSphere(centre, radius, layerMask, buffer, capacity, includeTriggers);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit, bool hitTriggers) {
    // A buffer of one and a false flag ask for a single hit; RaycastAll passes true with the
    // caller's buffer.
    return _impl->Raycast(origin, direction, maxDistance, layerMask, &hit, 1, false, hitTriggers) > 0;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             std::uint32_t layerMask, RaycastHit* buffer, int capacity, bool hitTriggers) {
    return _impl->Raycast(origin, direction, maxDistance, layerMask, buffer, capacity, true, hitTriggers);
}

int PhysicsWorld::SimulatedCount() const {
    return _impl->SimulatedCount();
}
int PhysicsWorld::TouchingPairCount() const {
    return _impl->TouchingPairCount();
}
std::int64_t PhysicsWorld::StepCount() const {
    return _impl->StepCount();
}

}  // namespace vesk
