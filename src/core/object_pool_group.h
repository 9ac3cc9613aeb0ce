#pragma once
// The process-wide registry with one ObjectPool per type, and the Allocate / Release pair that the
// whole game calls for its per-frame working objects. Pools are keyed by a per-type slot number
// handed out on first use, so lookups are an array index and the order never depends on addresses.
#include <memory>
#include <vector>

#include "core/object_pool.h"

namespace vesk {

class ObjectPoolGroup {
public:
    ObjectPoolGroup() = default;
    ~ObjectPoolGroup();
    ObjectPoolGroup(const ObjectPoolGroup&) = delete;
    ObjectPoolGroup& operator=(const ObjectPoolGroup&) = delete;

    /// The one group of the process, made on first use and destroyed (with every pooled object)
    /// at process exit.
    static ObjectPoolGroup& Instance();

    /// T's pool, made with 512 slots on first use.
    template <PoolObject T>
    ObjectPool<T>& GetPool() {
        const int slot = SlotOf<T>();
        if (slot >= static_cast<int>(_mapping.size())) _mapping.resize(static_cast<std::size_t>(slot) + 1);
        auto& entry = _mapping[static_cast<std::size_t>(slot)];
        if (!entry) {
            auto pool = std::make_unique<ObjectPool<T>>();
            pool->Init(ObjectPool<T>::kDefaultCapacity);
            entry = std::move(pool);
        }
        return static_cast<ObjectPool<T>&>(*entry);
    }
    /// Re-initialises T's pool with `capacity` slots; its records of free and lent objects are emptied.
    template <PoolObject T>
    void InitPool(int capacity) {
        GetPool<T>().Init(capacity);
    }
    template <PoolObject T>
    T* Alloc() {
        return GetPool<T>().AllocateObject();
    }
    template <PoolObject T>
    void Dealloc(T* obj) {
        GetPool<T>().ReleaseObject(obj);
    }

    /// What the game calls: a lent T, to be given back with Release.
    template <PoolObject T>
    static T* Allocate() {
        if (s_shutDown) throw NotSupportedError("pool allocation after process shutdown began");
        return Instance().Alloc<T>();
    }
    /// Gives a lent object back. Null fails with a null-reference error, an object that is not lent
    /// with an index-out-of-range error. After process shutdown began it does nothing, so that
    /// class-wide holders destroyed late may still give their objects back.
    template <PoolObject T>
    static void Release(T* obj) {
        if (s_shutDown) return;
        Instance().Dealloc<T>(obj);
    }

    /// The pools made so far, in the order their types were first used.
    int PoolCount() const;
    const IObjectPool* PoolAt(int i) const;

private:
    explicit ObjectPoolGroup(bool processGroup) : _processGroup(processGroup) {}
    template <class T>
    static int SlotOf() {
        static const int slot = s_nextSlot++;
        return slot;
    }
    static inline int s_nextSlot = 0;
    static inline bool s_shutDown = false;
    std::vector<std::unique_ptr<IObjectPool>> _mapping;
    bool _processGroup = false;
};

}  // namespace vesk
