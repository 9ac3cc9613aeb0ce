#pragma once
// Frost aura: a ring around the hero that follows it and, once per base cooldown, deals every
// enemy inside it the area damage of one tick. The tick period is the definition's own cooldown;
// the hero's cooldown multiplier does not speed it up, while the radius follows the hero's stats.
//
// The ring is taken from the entity factory the first time the skill runs, not when it is made: a
// run makes every learnable skill ahead, and an aura nobody learned must not show.
#include <memory>

#include "gameplay/active_skill_base.h"
#include "platform/scene/object.h"

namespace vesk {

class Entity;
class HitApplier;

class FrostAuraSkill final : public ActiveSkillBase {
public:
    static constexpr float kHeight = 0.2f;

    /// `auraTemplate` is the ring's look (template id; -1 none).
    FrostAuraSkill(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                   EventHandler* eventHandler, int auraTemplate);

    void Update(float dt) override;
    /// Only ever brings the next tick closer.
    void SetRemainingCooldown(float s) override;
    void GetCooldownInfo(float& cooldown, float& remaining) const override;

    float Radius() const;
    /// The live ring; null before the first update and after removal.
    Entity* Aura() const;

protected:
    void _OnRemovedFromCharacter() override;

private:
    float TickPeriod() const { return Stats()[ActiveSkillStatType::Cooldown]; }
    void ShowAura();
    void Tick();

    int _auraTemplate;
    Handle<Entity> _auraEntity;
    float _timer;
    std::shared_ptr<HitApplier> _hitApplier;
};

}  // namespace vesk
