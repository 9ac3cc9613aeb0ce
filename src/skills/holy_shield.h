#pragma once
// Holy shield: every cooldown the hero becomes immune for the shield's duration, and a bubble shows
// around it for exactly that time. A shield that comes back before the last one ran out adds its
// duration to what is left, so a duration longer than the cooldown keeps the shield up for good.
//
// The bubble is made with the skill, hidden, as a child of the hero; a skill made ahead for a run
// and never learned leaves it hidden and the hero as it was.
#include <memory>

#include "gameplay/active_skill_base.h"
#include "platform/scene/object.h"

namespace vesk {

class Entity;

class HolyShield final : public ActiveSkillBase {
public:
    /// `shieldTemplate` is the bubble's look (template id; -1 none).
    HolyShield(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
               EventHandler* eventHandler, int shieldTemplate);

    void Update(float dt) override;
    void SetRemainingCooldown(float s) override { _cooldown = s; }
    void GetCooldownInfo(float& cooldown, float& remaining) const override;

    float Cooldown() const;
    /// Shield time left.
    float ActiveDuration() const { return _activeDuration; }
    /// The bubble; null without a template and after removal.
    Entity* Shield() const;

protected:
    /// The bubble leaves the hero, the hero can be hurt again at once, and the bubble goes back.
    void _OnRemovedFromCharacter() override;

private:
    float _cooldown;
    float _activeDuration = 0;
    Handle<Entity> _shield;
    int _shieldTemplate;
};

}  // namespace vesk
