#pragma once
// A pointer that a copy does not carry over. Components keep links to their neighbours (the rect
// of a graphic, the graphic of a rect) in these, so that a cloned component starts unlinked and
// links itself to its own neighbours when it is created.

namespace vesk {

template <class T>
class RuntimePtr {
public:
    RuntimePtr() = default;
    RuntimePtr(const RuntimePtr&) {}
    RuntimePtr& operator=(const RuntimePtr&) { return *this; }
    RuntimePtr& operator=(T* p) {
        _p = p;
        return *this;
    }
    T* Get() const { return _p; }
    T* operator->() const { return _p; }
    explicit operator bool() const { return _p != nullptr; }

private:
    T* _p = nullptr;
};

}  // namespace vesk
