#pragma once
// A meteor falling from the sky onto a point of the ground: on impact it hurts every target of its
// shooter within its explosion radius, leaves a burning damage zone for its duration, and tells
// its OnHit listeners its Id; it goes back to its pool DestroyAfterHitTime seconds later.
// The radius and duration are fixed when it is thrown.
#include <memory>

#include <glm/vec3.hpp>

#include "core/vesk_component.h"
#include "run/event_dispatcher.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class World;
class ICharacter;
class IHitListener;

class Meteor final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(Meteor)
public:
    Meteor() = default;
    Meteor(const Meteor& other)
        : VeskComponent(other),
          IPooledEntity(other),
          DestroyAfterHitTime(other.DestroyAfterHitTime),
          HitTemplate(other.HitTemplate),
          OnHitParticleTemplate(other.OnHitParticleTemplate) {}

    float DestroyAfterHitTime = 1;
    /// The burning zone left on the ground (a DamageZone template id; -1 none).
    int HitTemplate = -1;
    /// The impact effect (template id; -1 none).
    int OnHitParticleTemplate = -1;
    /// Identifier handed out by Init; grows for the whole process.
    int Id = -1;

    EventDispatcher<int>& OnHit() { return _onHit; }

    void OnInit() override;
    void Init(World* world, ICharacter* shooter, const glm::vec3& targetPos, float speed,
              float explosionRadius, float duration, std::shared_ptr<IHitListener> hitListener);
    void OnUpdate() override;
    void OnDisable() override { _hitListener.reset(); }

    bool HasHit() const { return _hit; }
    float ExplosionRadius() const { return _explosionRadius; }
    const glm::vec3& TargetPosition() const { return _targetPos; }

private:
    void Impact();

    glm::vec3 _targetPos{0.0f};
    glm::vec3 _dir{0, -1, 0};
    float _speed = 0;
    std::shared_ptr<IHitListener> _hitListener;
    float _explosionRadius = 0;
    float _duration = 0;
    bool _hit = false;
    float _destroyAfterHitTime = 0;
    World* _world = nullptr;
    ICharacter* _shooterCharacter = nullptr;
    EventDispatcher<int> _onHit;
    static inline int _nextId = 0;
};

}  // namespace vesk
