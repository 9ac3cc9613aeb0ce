#include "platform/physics/bullet_setup.h"

#include <vector>

#include <LinearMath/btQuickprof.h>

#include "platform/base/alloc_counter.h"

namespace vesk::physics_detail {
namespace {

void* CountedAlloc(std::size_t size) {
    return AllocCounter::Malloc(size);
}
void CountedFree(void* p) {
    AllocCounter::Free(p);
}
void* CountedAlignedAlloc(std::size_t size, int alignment) {
    return AllocCounter::AlignedMalloc(size, static_cast<std::size_t>(alignment));
}
void CountedAlignedFree(void* p) {
    AllocCounter::AlignedFree(p);
}
void NoProfileEnter(const char*) {}
void NoProfileLeave() {}

}  // namespace

void InstallBulletHooks() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
        btAlignedAllocSetCustomAligned(&CountedAlignedAlloc, &CountedAlignedFree);
        // The profiler makes a node the first time each zone is entered from a new place.
        btSetCustomEnterProfileZoneFunc(&NoProfileEnter);
        btSetCustomLeaveProfileZoneFunc(&NoProfileLeave);
        return true;
    }();
    (void)installed;
}

void ReservingSolver::Reserve(int bodies, int contacts) {
    m_tmpSolverBodyPool.reserve(bodies + 1);
    m_tmpSolverContactConstraintPool.reserve(contacts);
    // One friction row per contact in the default solver mode; no rolling friction is used.
    m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
    m_orderTmpConstraintPool.reserve(contacts);
    m_orderFrictionConstraintPool.reserve(contacts);
    m_kinematicBodyUniqueIdToSolverBodyTable.reserve(bodies + 1);
}

void SingleGroupWorld::solveConstraints(btContactSolverInfo& info) {
    btDispatcher* dispatcher = getDispatcher();
    const int manifolds = dispatcher->getNumManifolds();
    btPersistentManifold** all = dispatcher->getInternalManifoldPointer();
    _responding.resize(0);
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = all[i];
        if (m->getNumContacts() > 0 && dispatcher->needsResponse(m->getBody0(), m->getBody1()))
            _responding.push_back(m);
    }
    // Objects taken out of the simulation (pooled, inactive) have no contacts: leave them out.
    _solving.resize(0);
    for (int i = 0; i < m_collisionObjects.size(); ++i)
        if (m_collisionObjects[i]->getActivationState() != DISABLE_SIMULATION)
            _solving.push_back(m_collisionObjects[i]);
    m_constraintSolver->prepareSolve(_solving.size(), _responding.size());
    m_constraintSolver->solveGroup(_solving.size() ? &_solving[0] : nullptr, _solving.size(),
                                   _responding.size() ? &_responding[0] : nullptr, _responding.size(),
                                   nullptr, 0, info, m_debugDrawer, dispatcher);
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

void ReservePairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    if (pairs <= 0) return;
    // The cache grows its tables as pairs are added and keeps them; add and remove stand-in pairs.
    std::vector<btBroadphaseProxy> proxies(static_cast<std::size_t>(pairs) + 1);
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = -1 - static_cast<int>(i);
        proxies[i].m_collisionFilterGroup = -1;
        proxies[i].m_collisionFilterMask = -1;
    }
    for (std::size_t i = 1; i < proxies.size(); ++i) cache.addOverlappingPair(&proxies[0], &proxies[i]);
    for (std::size_t i = 1; i < proxies.size(); ++i)
        cache.removeOverlappingPair(&proxies[0], &proxies[i], &dispatcher);
}

}  // namespace vesk::physics_detail
