#pragma once
// The path of a projectile: a movement computes position and facing each frame. Movements made
// for shots come from ObjectPoolGroup (PooledMovement::Create) and the projectile that owns one
// gives it back with Release() when it is done with it.
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/object_pool_group.h"

namespace vesk {

class CharacterStats;

class IMovementComponent {
public:
    virtual ~IMovementComponent() = default;
    /// `stats` are the shooter's current stats.
    virtual void Update(float dt, const CharacterStats& stats) = 0;
    virtual glm::vec3 Position() const = 0;
    virtual glm::vec3 Forward() const = 0;
    /// Gives a pooled movement back to its pool; one made any other way is left to its maker.
    virtual void Release() = 0;
};

/// A share of a movement pool held by a skill; giving it up (destruction) returns the share, the
/// pooled objects stay made.
class MovementReservation {
public:
    MovementReservation() = default;
    MovementReservation(int* total, int count) : _total(total), _count(count) {}
    MovementReservation(MovementReservation&& o) noexcept : _total(o._total), _count(o._count) {
        o._total = nullptr;
        o._count = 0;
    }
    MovementReservation& operator=(MovementReservation&& o) noexcept {
        if (this != &o) {
            Give();
            _total = o._total;
            _count = o._count;
            o._total = nullptr;
            o._count = 0;
        }
        return *this;
    }
    MovementReservation(const MovementReservation&) = delete;
    MovementReservation& operator=(const MovementReservation&) = delete;
    ~MovementReservation() { Give(); }

    int Count() const { return _count; }

private:
    void Give() {
        if (_total) *_total -= _count;
        _total = nullptr;
        _count = 0;
    }
    int* _total = nullptr;
    int _count = 0;
};

/// The pool plumbing shared by the movement types.
template <class T>
class PooledMovement : public IMovementComponent {
public:
    /// A movement from T's pool, initialised with T::Init(args...).
    template <class... Args>
    static T* Create(Args&&... args) {
        T* m = ObjectPoolGroup::Allocate<T>();
        m->Init(std::forward<Args>(args)...);
        return m;
    }
    void Release() override {
        if (_poolIndex >= 0) ObjectPoolGroup::Release(static_cast<T*>(this));
    }
    /// Fills T's pool so that `count` more movements can be lent without it growing mid-run.
    static void Reserve(int count) {
        std::vector<T*> taken;
        taken.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
        for (int i = 0; i < count; ++i) taken.push_back(ObjectPoolGroup::Allocate<T>());
        for (T* m : taken) ObjectPoolGroup::Release(m);
    }
    /// Room in T's pool for `count` of the holder's movements in flight, kept while the returned
    /// reservation lives. Reservations held at the same time add up: skills that share a movement
    /// type are usually made together when a run starts, long before either fires.
    [[nodiscard]] static MovementReservation Reservation(int count) {
        static int s_reserved = 0;
        const int n = count > 0 ? count : 0;
        s_reserved += n;
        Reserve(s_reserved);
        return MovementReservation(&s_reserved, n);
    }

    void OnAllocated() {}
    void OnReleased() {}
    int Index() const { return _poolIndex; }
    void SetIndex(int index) { _poolIndex = index; }

private:
    int _poolIndex = -1;
};

}  // namespace vesk
