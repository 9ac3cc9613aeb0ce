#pragma once
// The shell shared by the strike skills: a burst cooldown scaled by the owner's stats and a hit
// applier that names the skill's damage. Nothing is left in the scene to take back on removal;
// strikes already made finish on their own.
#include <memory>
#include <string_view>

#include "characters/hit_applier.h"
#include "gameplay/active_skill_base.h"
#include "skills/cooldown_manager.h"

namespace vesk {

class StrikeSkillBase : public ActiveSkillBase {
public:
    void SetRemainingCooldown(float s) override { _cooldownManager.SetRemainingCooldown(s); }
    void GetCooldownInfo(float& cooldown, float& remaining) const override {
        cooldown = _cooldownManager.Cooldown();
        remaining = _cooldownManager.CurrentCooldown();
    }
    const std::shared_ptr<HitApplier>& GetHitApplier() const { return _hitApplier; }

protected:
    StrikeSkillBase(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats, int level,
                    EventHandler* eventHandler, float phaseDifference, std::string_view damageName)
        : ActiveSkillBase(world, character, std::move(stats), level, eventHandler),
          _cooldownManager(SharedStats(), character, phaseDifference),
          _hitApplier(std::make_shared<HitApplier>(character, SharedStats(), eventHandler, damageName)) {}

    void _OnRemovedFromCharacter() override {}
    CooldownManager& Cooldowns() { return _cooldownManager; }

private:
    CooldownManager _cooldownManager;
    std::shared_ptr<HitApplier> _hitApplier;
};

}  // namespace vesk
