#pragma once
// Internal to the physics module: how Bullet is set up. Its allocations go through the allocation
// counter, its profiler is off, its pools are reserved up front, and the world solves every
// responding contact of a step as one group (no island bookkeeping, which would grow arrays of its
// own and which deactivation-free play does not need).
#include <btBulletDynamicsCommon.h>

namespace vesk::physics_detail {

/// Idempotent; runs before the first Bullet object is made.
void InstallBulletHooks();

class ReservingDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    void Reserve(int manifolds) { m_manifoldsPtr.reserve(manifolds); }
};

class ReservingSolver final : public btSequentialImpulseConstraintSolver {
public:
    void Reserve(int bodies, int contacts);
};

class SingleGroupWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void Reserve(int manifolds) { _responding.reserve(manifolds); }
    void solveConstraints(btContactSolverInfo& info) override;

protected:
    void calculateSimulationIslands() override {}

private:
    btAlignedObjectArray<btPersistentManifold*> _responding;
};

/// Objects pair up when their layers collide (the two-way group and mask test), whatever their
/// motion, unless they belong to the same body (a body and the triggers that follow it share a
/// non-zero user index 2).
struct LayerPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// Grows the pair cache's arrays and hash table to hold `pairs` pairs (they never shrink).
void ReservePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs);

}  // namespace vesk::physics_detail
