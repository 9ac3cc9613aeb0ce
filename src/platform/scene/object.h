#pragma once
// Identity of engine objects (entities and components) and checked handles to them.
// Objects never move while they exist; a handle (index + generation) tells cheaply and safely
// whether its object still exists, so class-wide state may keep one across scene changes.
#include <cstdint>

#include "platform/base/errors.h"

namespace vesk {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0: no object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    Object(const Object&);  ///< a copy is a new object with an identity of its own
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId Id() const { return _id; }

    /// The live object with this id, or nullptr when it no longer exists.
    static Object* Resolve(ObjectId id);
    /// Starts loading what Resolve(id) reads, for a caller that will resolve it soon.
    static void Prefetch(ObjectId id);
    /// Number of objects alive (for leak checks in tests).
    static int LiveCount();

private:
    ObjectId _id;
};

/// A checked reference: Get() is nullptr once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : _id(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}  // NOLINT: implicit

    T* Get() const {
        Object* o = Object::Resolve(_id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw NullReferenceError("handle to a destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }
    bool operator==(const Handle& o) const { return _id == o._id; }

private:
    ObjectId _id;
};

}  // namespace vesk
