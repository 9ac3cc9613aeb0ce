#pragma once
// One lightning bolt: it hurts every target of its owner within the modified Radius of where it
// lands, once, when it is made, and stays on screen for LifeTime seconds before going back to its
// pool.
#include <memory>

#include "core/vesk_component.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class World;
class ICharacter;
class IHitListener;
class ActiveSkillStats;

class LightningStrike final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(LightningStrike)
public:
    LightningStrike() = default;
    LightningStrike(const LightningStrike& other)
        : VeskComponent(other), IPooledEntity(other), LifeTime(other.LifeTime) {}

    /// Seconds the bolt stays visible.
    float LifeTime = 1;

    void OnInit() override { _lifeTime = LifeTime; }
    /// Deals the damage at once to every target within the radius.
    void Init(World* world, ICharacter* character, const ActiveSkillStats& stats, IHitListener& hitListener);
    /// The same for an owner whose targets are the world's enemies (the hero): the living enemies
    /// within the radius, found without a physics query.
    void InitAgainstEnemies(World* world, ICharacter* character, const ActiveSkillStats& stats,
                            IHitListener& hitListener);
    void OnUpdate() override;

    float RemainingLifeTime() const { return _lifeTime; }

private:
    float _lifeTime = 0;
};

}  // namespace vesk
