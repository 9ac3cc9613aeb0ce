#pragma once
// Target generators of composed skills: every enemy, the owner itself, or the characters touched
// by colliders that a builder makes on a timer.
#include <memory>
#include <vector>

#include "core/pooled_list.h"
#include "skills/i_target_generator.h"

namespace vesk {

class World;

/// Every enemy of the world, refilled on each call.
class AllEnemies final : public ITargetGenerator {
public:
    explicit AllEnemies(World* world) : _world(world) {}
    const PooledListBase<ICharacter*>& Update(float dt) override;

private:
    World* _world;
    SimplePooledList<ICharacter*> _targets;
};

/// Only the owner. The list is kept and reused rather than made per call.
class SelfTarget final : public ITargetGenerator {
public:
    explicit SelfTarget(ICharacter* character) : _character(character) {}
    const PooledListBase<ICharacter*>& Update(float dt) override;

private:
    ICharacter* _character;
    SimplePooledList<ICharacter*> _targets;
};

/// `amount` timers, the i-th first running out after cooldown + i x phaseDifference and then every
/// `cooldown`; each time one runs out the builder's colliders join the active set. Every frame
/// each active collider is updated (newest first) and finished ones are dropped.
class ColliderBasedTargetGenerator final : public ITargetGenerator {
public:
    ColliderBasedTargetGenerator(std::unique_ptr<IColliderBuilder> colliderBuilder, int amount,
                                 float phaseDifference, float cooldown);
    const PooledListBase<ICharacter*>& Update(float dt) override;
    int ActiveColliderCount() const { return static_cast<int>(_colliders.size()); }

private:
    std::unique_ptr<IColliderBuilder> _colliderBuilder;
    std::vector<float> _timers;
    float _cooldown;
    std::vector<std::unique_ptr<ICollider>> _colliders;
    SimplePooledList<ICharacter*> _hitCharacters;
};

/// A builder that makes no colliders.
class ForwardLinearGenerator final : public IColliderBuilder {
public:
    void CreateColliders(std::vector<std::unique_ptr<ICollider>>&) override {}
};

}  // namespace vesk
