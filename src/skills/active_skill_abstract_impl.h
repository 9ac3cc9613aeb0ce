#pragma once
// A skill assembled from a target generator, an effect and an effect cooldown: the targets are
// refreshed every frame and the effect applies to them whenever the cooldown allows. Level and
// cooldown changes from the owner do not apply to it.
#include <memory>

#include "gameplay/i_active_skill.h"
#include "gameplay/i_skill_effect.h"
#include "skills/i_effect_cooldown.h"
#include "skills/i_target_generator.h"

namespace vesk {

class ActiveSkillAbstractImpl final : public IActiveSkill {
public:
    ActiveSkillAbstractImpl(std::unique_ptr<ITargetGenerator> targetGenerator,
                            std::unique_ptr<ISkillEffect> effect, int level,
                            std::unique_ptr<IEffectCooldown> cooldown)
        : _targetGenerator(std::move(targetGenerator)),
          _effect(std::move(effect)),
          _cooldown(std::move(cooldown)),
          _level(level) {}

    void OnRemovedFromCharacter() override {}
    void Update(float dt) override {
        const PooledListBase<ICharacter*>& targets = _targetGenerator->Update(dt);
        if (_cooldown->Check(dt)) _effect->ApplyEffect(targets);
    }
    bool IsOnPlayer() const override { return true; }
    void SetRemainingCooldown(float) override {}
    void GetCooldownInfo(float& cooldown, float& remainingCooldown) const override {
        cooldown = 1;
        remainingCooldown = 1;
    }
    void SetLevel(int, const ActiveSkillStats&) override {}
    int Level() const override { return _level; }

private:
    std::unique_ptr<ITargetGenerator> _targetGenerator;
    std::unique_ptr<ISkillEffect> _effect;
    std::unique_ptr<IEffectCooldown> _cooldown;
    int _level;
};

}  // namespace vesk
