#pragma once
// The physics the world drives: one manual step per frame and the sphere overlaps of the spatial
// queries, kept behind this interface so that the world runs with any physics back-end (tests give
// it their own).
#include <cstdint>

#include <glm/vec3.hpp>

namespace vesk {

class Collider;
class Entity;

class IWorldPhysics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    virtual ~IWorldPhysics() = default;
    /// Advances the simulation by exactly dt (> 0); contact callbacks run inside.
    virtual void Simulate(float dt) = 0;
    /// Colliders overlapping the sphere whose layer is in layerMask, written to buffer; returns how
    /// many (at most capacity).
    virtual int OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                              Collider** buffer, int capacity) = 0;
    /// The entity a reported collider sits on.
    virtual Entity& EntityOf(Collider& collider) = 0;
};

}  // namespace vesk
