/*
 * Flies an entity in a straight line to a fixed point, then deals area damage once and lingers
 * before release. Init arms the flight, OnUpdate moves it, and Impact switches it to the waiting
 * state through the hit flag. The target point does not follow anyone, so characters can leave the
 * area before the meteor lands.
 */
#include "skills/meteor.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "blobs/query_manager.h"
#include "characters/damage_zone.h"
#include "characters/i_hit_listener.h"
#include "gameplay/i_character.h"
#include "platform/base/random.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "run/entity_factory.h"
#include "run/world.h"
#include "skills/effect_scaling.h"

namespace vesk {

void Meteor::OnInit() {
    // Clears what a previous flight left behind, so old subscribers are not told about the next
    // impact.
    Id = -1;
    _hit = false;
    _onHit.Clear();
}

void Meteor::Init(World* world, ICharacter* shooter, const glm::vec3& targetPos, float speed,
                  float explosionRadius, float duration, std::shared_ptr<IHitListener> hitListener) {
    _world = world;
    _shooterCharacter = shooter;
    _targetPos = targetPos;
    _speed = speed;
    _explosionRadius = explosionRadius;
    _duration = duration;
    _hitListener = std::move(hitListener);
    // Measured from the current transform, so the meteor must stand at its start point before Init
    // is called.
    const glm::vec3 toTarget = targetPos - GetTransform().Position();
    const float length = glm::length(toTarget);
    // Starting on the target would divide by zero. The downward direction then causes no movement,
    // as the first step is 0 long and leads straight to the impact.
    _dir = length > 0 ? toTarget / length : glm::vec3(0, -1, 0);
    _destroyAfterHitTime = DestroyAfterHitTime;
    Id = _nextId++;
}

void Meteor::OnUpdate() {
    const float dt = Time::DeltaTime();
    if (_hit) {
        _destroyAfterHitTime -= dt;
        if (_destroyAfterHitTime <= 0) EntityFactory::Instance().Release(&GetEntity());
        return;
    }
    if (!_world) return;
    const glm::vec3 position = GetTransform().Position();
    const float d = glm::length(_targetPos - position);
    // Capped at the distance left, so a fast meteor cannot overshoot: with 0.3 to go, speed 20 and
    // a 0.02 s frame, it moves 0.3 instead of 0.4 and hits in that frame.
    const float step = std::min(d, _speed * dt);
    GetTransform().SetPosition(position + _dir * step);
    if (d <= step + 0.001f) Impact();
}

void Meteor::Impact() {
    const glm::vec2 p = Random::Engine().InsideUnitCircle();
    // Gives the zone a random turn about the vertical axis; a point too near the centre has no
    // usable direction and falls back to +x.
    const glm::vec3 look = glm::length(p) < 0.001f ? glm::vec3(1, 0, 0) : glm::vec3(p.x, 0, p.y);
    const glm::quat rotation = Transform::LookRotation(look);
    IEntityFactory& factory = EntityFactory::Instance();
    if (HitTemplate >= 0) {
        DamageZone* zone = factory.Instantiate<DamageZone>(HitTemplate, _targetPos, rotation);
        EffectScaling::Init(zone->GetEntity());
        EffectScaling::SetScale(zone->GetEntity(), _explosionRadius);
        zone->Init(_shooterCharacter, _hitListener.get(), _duration);
    }
    if (OnHitParticleTemplate >= 0) {
        Entity& effect = factory.Instantiate(OnHitParticleTemplate, _targetPos, glm::quat(1, 0, 0, 0), true);
        EffectScaling::Init(effect);
        EffectScaling::SetScale(effect, _explosionRadius);
    }
    // The direct hit does not depend on the templates, so a meteor without a zone or particles
    // still hurts.
    if (_shooterCharacter && _hitListener) {
        QueryResult<Collider*>& result =
            _world->GetQueryManager().GetCollidersInCircle(_targetPos, _explosionRadius);
        QueryResult<Collider*>::Use use(result);
        const PooledList<Collider*>& colliders = *result.Entities();
        for (int i = 0; i < colliders.Count(); ++i) {
            ICharacter* target = nullptr;
            // The alive check is made per collider, so a target killed earlier in this loop is not
            // hit again.
            if (_shooterCharacter->TryGetTargetOnCollision(*colliders[i], target) && target &&
                target->IsAlive())
                _hitListener->OnHit(GetEntity(), *target);
        }
    }
    // Set before the subscribers run, so they are told of a meteor that has already dealt its
    // damage and is in its waiting state.
    _hit = true;
    _onHit.NotifyAll(Id);
}

}  // namespace vesk
