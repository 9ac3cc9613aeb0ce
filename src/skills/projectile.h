#pragma once
// A pooled projectile: moved along the path of its movement component, hits valid targets a
// limited number of times (or explodes), and dies after its lifetime. The world updates it while
// Alive and gives it back to its pool in its first update after Alive became false.
//
// The projectile shares the stats object and the hit listener of the skill that fired it and
// keeps them alive, so it flies and hits on after the skill was removed or its level changed.
#include <memory>

#include <glm/vec4.hpp>

#include "core/vesk_component.h"
#include "gameplay/active_skill_stats.h"
#include "platform/render/property_set.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class World;
class ICharacter;
class IHitListener;
class IMovementComponent;
class Collider;
class Entity;

class Projectile final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(Projectile)
public:
    Projectile() = default;
    /// A clone starts without a shooter, stats, movement or tint block of its own.
    Projectile(const Projectile& other);

    /// Effect spawned at each hit (template id; -1 none).
    int HitParticle = -1;
    /// Explode instead of vanishing when the lifetime ends.
    bool ExplodeOnTimeOut = false;
    /// Explode at the first contact of any kind instead of hitting one target.
    bool ExplodeOnHit = false;
    /// Height above the projectile at which the explosion effect is placed.
    float ExplosionHeight = 0;
    /// Explosion effect (template id; -1 none).
    int ExplosionTemplate = -1;
    /// Lifetime in seconds.
    float DestroyTime = 2;
    /// Tint the hit and explosion effects with HitParticleColor.
    bool OverrideHitParticleColor = false;
    glm::vec4 HitParticleColor{1.0f};
    /// True while the projectile plays.
    bool Alive = true;

    /// Pool hand-out: alive again with a full lifetime.
    void OnInit() override;
    /// Takes ownership of `movementComponent` (may be null) and places the entity on its path.
    /// The hit count is the base PassThroughAmount + 1.
    void Init(World* world, ICharacter* shooterCharacter, std::shared_ptr<ActiveSkillStats> skillStats,
              std::shared_ptr<IHitListener> hitListener, IMovementComponent* movementComponent);
    /// Called by the world for each projectile whose Alive flag is set.
    void Update_(float dt);
    /// The name the world's projectile walk calls.
    void Update(float dt) { Update_(dt); }
    /// The other collider of a contact of the projectile's collider.
    void HandleCollision(Collider& collider);

    ICharacter* ShooterCharacter() const { return _shooterCharacter; }
    int RemainingHit() const { return _remainingHit; }
    float TimeToDestroy() const { return _timeToDestroy; }
    IMovementComponent* Movement() const { return _movementComponent; }

    /// Back in the pool: the movement goes back to its pool and the shared references are dropped.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateTransform();
    void Explode();
    void OverrideRendererColor(Entity& effect);
    void ReleaseMovement();

    std::shared_ptr<IHitListener> _hitListener;
    IMovementComponent* _movementComponent = nullptr;
    ICharacter* _shooterCharacter = nullptr;
    World* _world = nullptr;
    int _remainingHit = 0;
    float _timeToDestroy = 0;
    std::shared_ptr<ActiveSkillStats> _activeSkillStats;
    PropertySet _materialPropertyBlock;
    bool _hasPropertyBlock = false;
};

}  // namespace vesk
