#pragma once
// A pooled holder that shares one pooled object among several owners and gives both back to
// ObjectPoolGroup when the last owner lets go.
#include "core/object_pool_group.h"
#include "core/pool_object.h"
#include "platform/base/errors.h"

namespace vesk {

template <PoolObject T>
class ReferenceCountedPoolObject final : public IPoolObject {
public:
    ReferenceCountedPoolObject() = default;
    ReferenceCountedPoolObject(const ReferenceCountedPoolObject&) = delete;
    ReferenceCountedPoolObject& operator=(const ReferenceCountedPoolObject&) = delete;

    T* Data() const { return _data; }
    int RefCount() const { return _refCount; }

    /// Data := a new T from ObjectPoolGroup; one more owner.
    void Init() {
        _data = ObjectPoolGroup::Allocate<T>();
        ++_refCount;
    }
    /// Data := `data`, which must come from ObjectPoolGroup (it is released there); one more owner.
    void Init(T* data) {
        _data = data;
        ++_refCount;
    }
    void AddRef() { ++_refCount; }
    /// One owner less. The last one gives the data and this holder back to ObjectPoolGroup and
    /// gets true; do not touch the holder after that. Called with no owner left, it fails and
    /// changes nothing (an owner let go twice).
    bool RemoveRef() {
        if (_refCount < 1) throw IndexOutOfRangeError("RemoveRef on a shared pool object that has no owner");
        if (--_refCount != 0) return false;
        ObjectPoolGroup::Release(_data);
        _data = nullptr;
        ObjectPoolGroup::Release(this);
        return true;
    }

    void OnAllocated() override {}
    /// Released while owners remained: the data goes back too, and the holder starts empty next time.
    void OnReleased() override {
        if (_refCount >= 1) {
            ObjectPoolGroup::Release(_data);
            _data = nullptr;
        }
        _refCount = 0;
    }
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }

private:
    T* _data = nullptr;
    int _refCount = 0;
    int _index = -1;
};

}  // namespace vesk
