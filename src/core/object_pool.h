#pragma once
// A pool of reusable objects of one type. Objects are made only while no free one is left, are
// owned by the pool for the rest of the process, and are handed out last-in first-out so that an
// object released and taken again in the same frame comes back with its warm storage.
#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/errors.h"

namespace vesk {

/// What ObjectPool needs of T: the IPoolObject operations, callable without virtual dispatch.
template <class T>
concept PoolObject = std::is_default_constructible_v<T> && requires(T& t, const T& ct, int i) {
    t.OnAllocated();
    t.OnReleased();
    { ct.Index() } -> std::convertible_to<int>;
    t.SetIndex(i);
};

/// The untyped face of a pool, for the type-keyed registry.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual int Capacity() const = 0;
    virtual int LentCount() const = 0;
    virtual int FreeCount() const = 0;
    /// Objects made so far (the highest number lent at once).
    virtual int MadeCount() const = 0;
};

template <PoolObject T>
class ObjectPool final : public IObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// New records of free and lent objects with `capacity` slots each; both counts become 0.
    /// Objects made earlier stay owned by the pool, and ones still lent at this point can no
    /// longer be released into it (their release fails as "not lent").
    void Init(int capacity) {
        if (capacity < 1) throw ArgumentOutOfRangeError("capacity", "a pool needs at least one slot");
        for (int i = 0; i < _lentObjectCount; ++i) _lentObjects[static_cast<std::size_t>(i)]->SetIndex(-1);
        _capacity = capacity;
        _freeObjects.assign(static_cast<std::size_t>(capacity), nullptr);
        _lentObjects.assign(static_cast<std::size_t>(capacity), nullptr);
        _freeObjectCount = 0;
        _lentObjectCount = 0;
        _owned.reserve(static_cast<std::size_t>(capacity));
    }

    /// Doubles both records, keeping their entries at the same positions.
    void Enlarge() {
        _capacity *= 2;
        _freeObjects.resize(static_cast<std::size_t>(_capacity), nullptr);
        _lentObjects.resize(static_cast<std::size_t>(_capacity), nullptr);
        _owned.reserve(static_cast<std::size_t>(_capacity));
    }

    T* AllocateObject() {
        if (_capacity == 0) Init(kDefaultCapacity);
        if (_lentObjectCount == _capacity) Enlarge();
        T* obj;
        if (_freeObjectCount < 1) {
            _owned.push_back(std::make_unique<T>());
            obj = _owned.back().get();
        } else {
            obj = _freeObjects[static_cast<std::size_t>(--_freeObjectCount)];
            _freeObjects[static_cast<std::size_t>(_freeObjectCount)] = nullptr;
        }
        _lentObjects[static_cast<std::size_t>(_lentObjectCount)] = obj;
        obj->SetIndex(_lentObjectCount);
        ++_lentObjectCount;
        obj->OnAllocated();
        return obj;
    }

    /// Takes a lent object back. Releasing null, or an object this pool has not lent (already
    /// released, or never from here), fails before anything changes.
    void ReleaseObject(T* obj) {
        if (!obj) throw NullReferenceError("release of a null pooled object");
        const int index = obj->Index();
        if (index < 0 || index >= _lentObjectCount || _lentObjects[static_cast<std::size_t>(index)] != obj)
            throw IndexOutOfRangeError("release of an object that is not lent by this pool (index " +
                                       std::to_string(index) + ")");
        const int last = _lentObjectCount - 1;
        T* moved = _lentObjects[static_cast<std::size_t>(last)];
        _lentObjects[static_cast<std::size_t>(index)] = moved;
        moved->SetIndex(index);
        _lentObjects[static_cast<std::size_t>(last)] = nullptr;
        --_lentObjectCount;
        obj->SetIndex(-1);
        // The free stack can never overflow: free + lent <= made <= capacity.
        _freeObjects[static_cast<std::size_t>(_freeObjectCount++)] = obj;
        obj->OnReleased();
    }

    int Capacity() const override { return _capacity; }
    int LentCount() const override { return _lentObjectCount; }
    int FreeCount() const override { return _freeObjectCount; }
    int MadeCount() const override { return static_cast<int>(_owned.size()); }
    /// The lent object at a position of the lent record (0 to LentCount()-1).
    T* LentAt(int i) const {
        if (i < 0 || i >= _lentObjectCount) throw IndexOutOfRangeError();
        return _lentObjects[static_cast<std::size_t>(i)];
    }

    static constexpr int kDefaultCapacity = 512;

private:
    int _freeObjectCount = 0;
    std::vector<T*> _freeObjects;
    int _lentObjectCount = 0;
    std::vector<T*> _lentObjects;
    int _capacity = 0;
    std::vector<std::unique_ptr<T>> _owned;  // every object ever made, freed at process exit
};

}  // namespace vesk
