#pragma once
// Nova: every cooldown a blast around the hero hits each enemy within its radius once. The time
// left over from a frame that overshoots the period is carried into the next one, so the blasts
// keep their rhythm at any frame rate.
#include <memory>

#include "gameplay/active_skill_base.h"

namespace vesk {

class Entity;
class HitApplier;

class NovaSkill final : public ActiveSkillBase {
public:
    /// `novaParticleTemplate` is the blast's look (template id; -1 none).
    NovaSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
              EventHandler* eventHandler, int novaParticleTemplate);

    void Update(float dt) override;
    void SetRemainingCooldown(float s) override { _timer = s; }
    void GetCooldownInfo(float& cooldown, float& remaining) const override;

    float Cooldown() const;
    float Radius() const;

protected:
    void _OnRemovedFromCharacter() override {}

private:
    void PrepareLooks(Entity& hero);
    void Blast();

    float _timer;
    int _novaParticleTemplate;
    std::shared_ptr<HitApplier> _hitApplier;
};

}  // namespace vesk
