#pragma once
// Rotating orbs: a ring of orbs circles the hero for as long as it holds the skill. The skill places
// them itself each frame (the world neither moves nor expires them); they hit through their
// contacts and never run out of hits. A change of the orb count (a level, an extra projectile)
// makes the whole ring anew.
//
// The orbs are first made when the skill first runs, not when it is made: a run makes every
// learnable skill ahead, and orbs nobody learned must not circle, show or hit.
#include <memory>

#include "core/pooled_list.h"
#include "gameplay/active_skill_base.h"

namespace vesk {

class HitApplier;
class Projectile;

class RotatingOrbs final : public ActiveSkillBase {
public:
    /// `projectileTemplate` is the orb's projectile template id.
    RotatingOrbs(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                 EventHandler* eventHandler, int projectileTemplate);
    ~RotatingOrbs() override;

    void Update(float dt) override;
    /// The orbs have no cooldown.
    void SetRemainingCooldown(float) override {}
    void GetCooldownInfo(float& cooldown, float& remaining) const override {
        cooldown = 0;
        remaining = 0;
    }

    int ProjectileCount() const;
    float Radius() const;
    float LinearSpeed() const;
    float AngularSpeed() const { return LinearSpeed() / Radius(); }
    /// The live orbs, in ring order.
    const PooledList<Projectile*>& Orbs() const { return *_projectiles; }
    float StartingAngle() const { return _startingAngle; }

protected:
    /// Every orb goes back to the entity factory and the list to the object pool group.
    void _OnRemovedFromCharacter() override;

private:
    void ResetProjectiles(int count);
    void UpdateProjectiles(float dt);
    void ReleaseOrbs();

    float _time = 0;
    std::shared_ptr<HitApplier> _hitApplier;
    float _startingAngle = 0;
    PooledList<Projectile*>* _projectiles;
    int _projectileTemplate;
};

}  // namespace vesk
