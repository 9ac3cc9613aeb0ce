#pragma once
// The target part of a composed skill, and the colliders some generators use to find targets.
#include <memory>
#include <vector>

#include "core/pooled_list.h"

namespace vesk {

class ICharacter;

class ITargetGenerator {
public:
    virtual ~ITargetGenerator() = default;
    /// The targets of this frame, in a list the generator owns and refills on every call.
    virtual const PooledListBase<ICharacter*>& Update(float dt) = 0;
};

/// A short-lived hit shape of a composed skill.
class ICollider {
public:
    virtual ~ICollider() = default;
    /// Appends the characters hit this frame; returns true once the collider is finished.
    virtual bool Update(float dt, PooledListBase<ICharacter*>& hitCharacters) = 0;
};

class IColliderBuilder {
public:
    virtual ~IColliderBuilder() = default;
    /// Appends the colliders of one trigger to `out` (ownership passes to the caller).
    virtual void CreateColliders(std::vector<std::unique_ptr<ICollider>>& out) = 0;
};

}  // namespace vesk
