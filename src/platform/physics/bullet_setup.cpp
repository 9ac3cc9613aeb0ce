#include "platform/physics/bullet_setup.h"

#include <vector>

#include <LinearMath/btQuickprof.h>

#include "platform/base/alloc_counter.h"
#include "platform/scene/layers.h"

namespace vesk::physics_detail {
namespace {

constexpr std::size_t kBlockAlign = 16;

/// Ready blocks of one size, carved from slabs that are kept for the life of the process.
class BlockReserve {
public:
    explicit BlockReserve(std::size_t size)
        : _size(size), _stride((size + kBlockAlign - 1) / kBlockAlign * kBlockAlign) {}

    std::size_t Size() const { return _size; }
    int FreeCount() const { return static_cast<int>(_free.size()); }

    void TopUp(std::size_t wanted) {
        if (_free.size() >= wanted) return;
        const std::size_t count = wanted - _free.size();
        auto* slab = static_cast<unsigned char*>(AllocCounter::AlignedMalloc(count * _stride, kBlockAlign));
        _slabs.push_back({slab, slab + count * _stride});
        _total += count;
        // Every block can come back at once without the list growing.
        _free.reserve(_total);
        for (std::size_t i = count; i-- > 0;) _free.push_back(slab + i * _stride);
    }

    void* Take() {
        if (_free.empty()) return nullptr;
        void* p = _free.back();
        _free.pop_back();
        return p;
    }

    bool Give(void* p) {
        auto* at = static_cast<unsigned char*>(p);
        for (const Slab& s : _slabs)
            if (at >= s.Begin && at < s.End) {
                _free.push_back(p);
                return true;
            }
        return false;
    }

private:
    struct Slab {
        unsigned char* Begin;
        unsigned char* End;
    };
    std::size_t _size;
    std::size_t _stride;
    std::size_t _total = 0;
    std::vector<Slab> _slabs;
    std::vector<void*> _free;
};

struct Reserves {
    BlockReserve Proxies{sizeof(btDbvtProxy)};
    BlockReserve Nodes{sizeof(btDbvtNode)};
    // A tree walk keeps its stack in a fixed buffer of 64 nodes and moves it to the heap, doubling,
    // when it needs more, as when an object enters where many others entered in the same step (they
    // all enter at the origin and form a chain there until their boxes are updated). Two stacks of
    // each size up to 4096 nodes are held for that; they come back when the walk ends.
    static constexpr int kStackSizes = 6;
    BlockReserve Stacks[kStackSizes] = {
        BlockReserve(128 * sizeof(void*)),  BlockReserve(256 * sizeof(void*)),
        BlockReserve(512 * sizeof(void*)),  BlockReserve(1024 * sizeof(void*)),
        BlockReserve(2048 * sizeof(void*)), BlockReserve(4096 * sizeof(void*))};
    Reserves() {
        for (BlockReserve& r : Stacks) r.TopUp(2);
    }
    BlockReserve* For(std::size_t size) {
        if (size == Proxies.Size()) return &Proxies;
        if (size == Nodes.Size()) return &Nodes;
        for (BlockReserve& r : Stacks)
            if (size == r.Size()) return &r;
        return nullptr;
    }
    /// Takes back a block of one of the reserves; false when it came from the heap.
    bool Give(void* p) {
        if (Proxies.Give(p) || Nodes.Give(p)) return true;
        for (BlockReserve& r : Stacks)
            if (r.Give(p)) return true;
        return false;
    }
};

Reserves& TheReserves() {
    // Never destroyed: Bullet may free blocks from static destructors, and the slabs stay reachable.
    static Reserves* reserves = new Reserves();
    return *reserves;
}

void* CountedAlloc(std::size_t size) {
    return AllocCounter::Malloc(size);
}
void CountedFree(void* p) {
    AllocCounter::Free(p);
}
void* CountedAlignedAlloc(std::size_t size, int alignment) {
    if (static_cast<std::size_t>(alignment) <= kBlockAlign) {
        if (BlockReserve* r = TheReserves().For(size))
            if (void* p = r->Take()) return p;
    }
    return AllocCounter::AlignedMalloc(size, static_cast<std::size_t>(alignment));
}
void CountedAlignedFree(void* p) {
    if (!p || TheReserves().Give(p)) return;
    AllocCounter::AlignedFree(p);
}
void NoProfileEnter(const char*) {}
void NoProfileLeave() {}

}  // namespace

std::uint32_t BulletMask(int layer) {
    const Layers& layers = Layers::Current();
    std::uint32_t mask = layers.CollisionMask(layer);
    if (layer >= 0 && layer < Layers::kMaxLayers && layers.IsCrowd(layer))
        mask &= ~(1u << static_cast<unsigned>(layer));
    return mask;
}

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

void ReserveBroadphaseBlocks(int objects) {
    if (objects <= 0) return;
    const auto n = static_cast<std::size_t>(objects);
    Reserves& r = TheReserves();
    r.Proxies.TopUp(n);
    // Each tree holds a leaf per object and a branch per leaf but one; each keeps one spare node.
    r.Nodes.TopUp(2 * n + 2);
}

int FreeProxyBlocks() {
    return TheReserves().Proxies.FreeCount();
}
int FreeNodeBlocks() {
    return TheReserves().Nodes.FreeCount();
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

void ConfigureWorld(btDiscreteDynamicsWorld& world) {
    btContactSolverInfo& info = world.getSolverInfo();
    // Bullet's own 10 iterations with split impulse. A converged crowd of 2000 sinks 21 cm deep on
    // average into its neighbours (of a 50 cm radius) with them; 20 iterations leave 15 cm and
    // fewer touching pairs (6 600 instead of 8 400) at about the same cost, but they change how a
    // fight packs around the hero enough that its hit effects need larger pools than a warmed-up
    // fight has made: the count stays Bullet's until the effects' pools are sized for it.
    info.m_numIterations = 10;
    info.m_splitImpulse = true;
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
