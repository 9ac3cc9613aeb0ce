#pragma once
// The contract of every object that lives in an ObjectPool.

namespace vesk {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    /// Called by the pool right after the object is handed out.
    virtual void OnAllocated() = 0;
    /// Called by the pool right after the object is taken back.
    virtual void OnReleased() = 0;
    /// Position in the pool's list of lent objects; -1 while not lent. Only the pool writes it.
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
};

}  // namespace vesk
