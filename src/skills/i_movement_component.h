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
    /// Fills T's pool so that `count` more movements can be lent without it growing mid-run
    /// (skills call it when they are made, which is when the player chose them).
    static void Reserve(int count) {
        std::vector<T*> taken;
        taken.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
        for (int i = 0; i < count; ++i) taken.push_back(ObjectPoolGroup::Allocate<T>());
        for (T* m : taken) ObjectPoolGroup::Release(m);
    }

    void OnAllocated() {}
    void OnReleased() {}
    int Index() const { return _poolIndex; }
    void SetIndex(int index) { _poolIndex = index; }

private:
    int _poolIndex = -1;
};

}  // namespace vesk
