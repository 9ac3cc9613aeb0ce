/*
 * Moves a shot along its movement component and turns contacts, or the end of its lifetime, into
 * hits. OnInit restarts the lifetime and Init supplies the shooter, stats, listener and path.
 * Update_ and HandleCollision then work on that state, and either can end the shot by clearing
 * Alive, directly or through Explode. OnDisable releases the path and drops the references taken
 * in Init.
 */
#include "skills/projectile.h"

#include <limits>

#include <glm/geometric.hpp>

#include "characters/enemy_script.h"
#include "characters/i_hit_listener.h"
#include "gameplay/i_character.h"
#include "platform/fx/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/entity.h"
#include "run/entity_factory.h"
#include "run/world.h"
#include "skills/effect_scaling.h"
#include "skills/enemies_in_sphere.h"
#include "skills/i_movement_component.h"

namespace vesk {

namespace {

// Recurses through the children, so an effect built from several nested parts is coloured as a
// whole.
void ApplyBlock(Transform& t, const PropertySet& block) {
    Entity& e = t.GetEntity();
    for (auto& c : e.Components()) {
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get()))
            r->SetPropertyBlock(block);
        else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
            p->SetPropertyBlock(block);
    }
    for (int i = 0; i < t.ChildCount(); ++i) ApplyBlock(*t.GetChild(i), block);
}

}  // namespace

// Copies the template's settings but not the movement component: two projectiles holding the same
// one would both release it.
Projectile::Projectile(const Projectile& other)
    : VeskComponent(other),
      HitParticle(other.HitParticle),
      ExplodeOnTimeOut(other.ExplodeOnTimeOut),
      ExplodeOnHit(other.ExplodeOnHit),
      ExplosionHeight(other.ExplosionHeight),
      ExplosionTemplate(other.ExplosionTemplate),
      DestroyTime(other.DestroyTime),
      OverrideHitParticleColor(other.OverrideHitParticleColor),
      HitParticleColor(other.HitParticleColor),
      Alive(other.Alive) {}

void Projectile::OnInit() {
    Alive = true;
    _timeToDestroy = DestroyTime;
    // The colour block is filled once per instance and kept through later uses, so a change to
    // HitParticleColor after the first OnInit does not reach it.
    if (!_hasPropertyBlock) {
        _materialPropertyBlock.SetColor("_Color", HitParticleColor);
        _hasPropertyBlock = true;
    }
}

void Projectile::Init(World* world, ICharacter* shooterCharacter,
                      std::shared_ptr<ActiveSkillStats> skillStats, std::shared_ptr<IHitListener> hitListener,
                      IMovementComponent* movementComponent) {
    // A component passed in again must not be released, as it is about to be used.
    if (_movementComponent != movementComponent) ReleaseMovement();
    _world = world;
    _shooterCharacter = shooterCharacter;
    _activeSkillStats = std::move(skillStats);
    _hitListener = std::move(hitListener);
    _movementComponent = movementComponent;
    // Passing through 2 targets means hitting 3, since the last one stops the shot. The largest
    // int is kept as it is, because adding 1 would overflow.
    const int passThrough =
        ActiveSkillStats::TruncateCount((*_activeSkillStats)[ActiveSkillStatType::PassThroughAmount]);
    _remainingHit = passThrough == std::numeric_limits<int>::max() ? passThrough : passThrough + 1;
    // Puts the shot at the start of its path now, without waiting for the first update.
    UpdateTransform();
}

void Projectile::UpdateTransform() {
    if (!_movementComponent) return;
    GetTransform().SetPositionAndRotation(_movementComponent->Position(),
                                          Transform::LookRotation(_movementComponent->Forward()));
}

void Projectile::Update_(float dt) {
    _timeToDestroy -= dt;
    if (_timeToDestroy <= 0) {
        if (ExplodeOnTimeOut)
            Explode();
        else
            Alive = false;
    }
    // A timeout does not return early, so the shot still takes its step in that frame.
    if (_movementComponent) {
        _movementComponent->Update(dt, _shooterCharacter->Stats());
        UpdateTransform();
    }
}

void Projectile::HandleCollision(Collider& collider) {
    // Ignores further contacts once the shot is spent, for instance when it touches several
    // colliders in one frame.
    if (!Alive) return;
    if (ExplodeOnHit) {
        Explode();
    } else {
        ICharacter* target = nullptr;
        // A contact that is no target for the shooter uses up no hit and shows no hit effect.
        if (!_shooterCharacter || !_shooterCharacter->TryGetTargetOnCollision(collider, target) || !target)
            return;
        _remainingHit -= 1;
        _hitListener->OnHit(GetEntity(), *target);
        // With a pass-through of 2 the counter goes 3, 2, 1, 0 and the third hit ends the shot.
        if (_remainingHit <= 0) Alive = false;
    }
    // Reached after an explosion as well as after a single hit. The effect sits at a fixed height
    // of 3 and faces back along the flight.
    if (HitParticle >= 0) {
        const glm::vec3 p = GetTransform().Position();
        Entity& fx = EntityFactory::Instance().Instantiate(HitParticle, glm::vec3(p.x, 3.0f, p.z),
                                                           Transform::LookRotation(-GetTransform().Forward()),
                                                           true, false);
        EffectScaling::Init(fx);
        OverrideRendererColor(fx);
    }
}

// The radius is taken from the shooter's stats at the moment of the blast, so the shooter must
// still be set.
void Projectile::Explode() {
    const float radius =
        _activeSkillStats->GetModifiedStat(ActiveSkillStatType::Radius, _shooterCharacter->Stats());
    const glm::vec3 position = GetTransform().Position();
    {
        // The inner block ends the use of the query result before the explosion effect is spawned.
        QueryResult<EnemyScript*>& result = EnemiesInSphere(*_world, position, radius);
        QueryResult<EnemyScript*>::Use use(result);  // released also when a hit throws
        const PooledList<EnemyScript*>& hits = *result.Entities();
        for (int i = 0; i < hits.Count(); ++i) _hitListener->OnHit(GetEntity(), *hits[i]);
    }
    if (ExplosionTemplate >= 0) {
        Entity& fx = EntityFactory::Instance().Instantiate(ExplosionTemplate, position, glm::quat(1, 0, 0, 0),
                                                           true, false);
        // Scales the effect by the same radius that chose the targets, so its size follows the
        // blast's reach.
        EffectScaling::SetScale(fx, radius);
        fx.GetTransform().Translate(glm::vec3(0, ExplosionHeight, 0));
        OverrideRendererColor(fx);
    }
    Alive = false;
}

void Projectile::OverrideRendererColor(Entity& effect) {
    if (!OverrideHitParticleColor) return;
    ApplyBlock(effect.GetTransform(), _materialPropertyBlock);
}

// Clearing the pointer makes a second call do nothing, so OnDisable followed by OnDestroy releases
// the component once.
void Projectile::ReleaseMovement() {
    if (_movementComponent) _movementComponent->Release();
    _movementComponent = nullptr;
}

// Dropping the shared pointers keeps an idle projectile from holding the stats and listener of its
// last shot alive.
void Projectile::OnDisable() {
    ReleaseMovement();
    _hitListener.reset();
    _activeSkillStats.reset();
    _shooterCharacter = nullptr;
}

// Covers a projectile destroyed while it still holds its movement component.
void Projectile::OnDestroy() {
    ReleaseMovement();
}

}  // namespace vesk
