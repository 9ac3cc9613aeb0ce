#pragma once
// Internal to the physics module: how Bullet is set up. Its allocations go through the allocation
// counter, its profiler is off, its pools are reserved up front, and the world solves every
// responding contact of a step as one group (no island bookkeeping, which would grow arrays of its
// own and which deactivation-free play does not need).
//
// Collision filtering is by layer alone: every object's broadphase group is its layer's bit and its
// mask that layer's row of the collision matrix, so Bullet's two-way group and mask test pairs
// dynamic, kinematic and static objects alike whenever their layers collide. (Bullet's own default
// masks, which keep static and kinematic objects apart, are never used.)
#include <algorithm>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace vesk::physics_detail {

/// The broadphase mask of an object on `layer`: the layer's row of the collision matrix, without the
/// layer itself when it is a crowd layer (its bodies are kept apart by the crowd pass instead).
std::uint32_t BulletMask(int layer);

/// Idempotent; runs before the first Bullet object is made.
void InstallBulletHooks();

/// Makes sure that the blocks the broadphase takes when `objects` more objects enter a world (a
/// proxy each, a leaf and a branch of its trees) are held ready, so that an object's first entry
/// allocates nothing. Bullet's allocations of those sizes take reserved blocks while there are
/// any, and blocks it frees go back to the reserve, which never shrinks.
void ReserveBroadphaseBlocks(int objects);
/// Reserved blocks not in use now, of proxies and of tree nodes (for tests).
int FreeProxyBlocks();
int FreeNodeBlocks();

class ReservingDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    void Reserve(int manifolds) { m_manifoldsPtr.reserve(manifolds); }
};

class ReservingSolver final : public btSequentialImpulseConstraintSolver {
public:
    void Reserve(int bodies, int contacts);
    /// Contact rows the solver holds without growing (it grows past them on the heap).
    int ContactRoom() const {
        return std::min(m_tmpSolverContactConstraintPool.capacity(),
                        m_tmpSolverContactFrictionConstraintPool.capacity());
    }
    int BodyRoom() const { return m_tmpSolverBodyPool.capacity(); }
};

class SingleGroupWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void Reserve(int manifolds, int objects) {
        _responding.reserve(manifolds);
        _solving.reserve(objects);
        // The world's own object lists, which otherwise grow as objects first enter.
        m_collisionObjects.reserve(objects);
        m_nonStaticRigidBodies.reserve(objects);
    }
    void solveConstraints(btContactSolverInfo& info) override;

protected:
    void calculateSimulationIslands() override {}

private:
    btAlignedObjectArray<btPersistentManifold*> _responding;
    btAlignedObjectArray<btCollisionObject*> _solving;
};

/// The solver and broadphase settings of every world (the benchmarks' raw Bullet worlds use them
/// too, so that they compare like with like).
void ConfigureWorld(btDiscreteDynamicsWorld& world);
/// The friction of every collision object.
constexpr float kObjectFriction = 0.6f;

/// Grows the pair cache's arrays and hash table to hold `pairs` pairs (they never shrink).
void ReservePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs);

}  // namespace vesk::physics_detail
