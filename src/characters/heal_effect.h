#pragma once
// The skill effect that heals every target by a fixed amount (whole points only).
#include "gameplay/i_skill_effect.h"

namespace vesk {

class HealEffect final : public ISkillEffect {
public:
    explicit HealEffect(float healAmount) : _healAmount(healAmount) {}

    /// Each target is healed by the amount truncated toward zero.
    void ApplyEffect(const PooledListBase<ICharacter*>& targets) override;

    float HealAmount() const { return _healAmount; }

private:
    float _healAmount;
};

}  // namespace vesk
