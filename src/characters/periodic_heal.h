#pragma once
// The skill that heals its owner every cooldown by the skill's HealAmount (whole points), and shows
// the points restored as a hit number.
#include <memory>

#include "gameplay/active_skill_base.h"

namespace vesk {

class PeriodicHeal final : public ActiveSkillBase {
public:
    /// The first heal comes one full cooldown after creation.
    PeriodicHeal(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                 EventHandler* eventHandler);

    /// The skill's Cooldown for the owner's current stats.
    float Cooldown() const;
    void Update(float dt) override;
    void SetRemainingCooldown(float seconds) override { _timer = seconds; }
    /// The cooldown, and the time left clamped to [0, cooldown].
    void GetCooldownInfo(float& cooldown, float& remainingCooldown) const override;

protected:
    void _OnRemovedFromCharacter() override {}

private:
    float _timer;
};

}  // namespace vesk
