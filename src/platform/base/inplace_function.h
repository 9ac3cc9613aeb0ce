/*
 * Stores a callable of any fitting type in its own buffer and works on it through a table of four
 * function pointers made for that type. Construction builds the callable in place and records its
 * table; calling, copying, moving and destroying then need only the table, not the type. A null
 * table pointer means empty, so a callable lives in the buffer only while that pointer is set, and
 * each operation keeps the two in step.
 */
#pragma once
// A std::function-like holder that keeps its callable inside a fixed buffer, so storing a lambda
// never touches the heap. Used for routine steps, callbacks and predicates that are created during play.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/base/errors.h"

namespace vesk {

template <class Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    // Excluding InplaceFunction itself matters for non-const lvalues: this template would
    // otherwise beat the copy constructor and try to nest one holder inside another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {  // NOLINT: implicit like std::function
        // With the default of 48, a lambda capturing six 8-byte pointers fits; a seventh makes it
        // 56 bytes and stops the build.
        static_assert(sizeof(D) <= Capacity, "callable too large for InplaceFunction; raise the capacity");
        static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned callable");
        ::new (static_cast<void*>(_buf)) D(std::forward<F>(f));
        _ops = &OpsFor<D>::table;
    }

    InplaceFunction(const InplaceFunction& o) {
        if (o._ops) {
            o._ops->copy(_buf, o._buf);
            _ops = o._ops;
        }
    }
    InplaceFunction(InplaceFunction&& o) noexcept {
        if (o._ops) {
            o._ops->move(_buf, o._buf);
            _ops = o._ops;
            // A moved-from holder ends up empty, not merely unspecified.
            o.Reset();
        }
    }
    InplaceFunction& operator=(const InplaceFunction& o) {
        if (this != &o) {
            // The new callable goes into the same bytes, so the old one must be destroyed first.
            // If the copy then throws, the pointer is still null and the holder is left empty.
            Reset();
            if (o._ops) {
                o._ops->copy(_buf, o._buf);
                _ops = o._ops;
            }
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            if (o._ops) {
                o._ops->move(_buf, o._buf);
                _ops = o._ops;
                o.Reset();
            }
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(Args... args) const {
        if (!_ops) throw NullReferenceError("call of an empty function");
        // The callable is invoked as non-const, so a mutable lambda can change its captures even
        // through a const holder.
        return _ops->invoke(const_cast<unsigned char*>(_buf), std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (_ops) {
            _ops->destroy(_buf);
            _ops = nullptr;
        }
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void*, const void*);
        void (*move)(void*, void*);
        void (*destroy)(void*);
    };
    template <class D>
    struct OpsFor {
        static R Invoke(void* p, Args&&... a) { return (*static_cast<D*>(p))(std::forward<Args>(a)...); }
        static void Copy(void* dst, const void* src) { ::new (dst) D(*static_cast<const D*>(src)); }
        static void Move(void* dst, void* src) { ::new (dst) D(std::move(*static_cast<D*>(src))); }
        static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
        // One static table per callable type, so holders can share its address and copy it freely.
        static constexpr Ops table{&Invoke, &Copy, &Move, &Destroy};
    };

    alignas(std::max_align_t) unsigned char _buf[Capacity];
    const Ops* _ops = nullptr;
};

/// No arguments, no result.
using Action = InplaceFunction<void()>;
/// No arguments, boolean result.
using Predicate = InplaceFunction<bool()>;

}  // namespace vesk
