#pragma once
// Effects of composed skills: several effects in order, or nothing (the null variant).
#include <memory>
#include <vector>

#include "gameplay/i_skill_effect.h"

namespace vesk {

class CompoundEffect final : public ISkillEffect {
public:
    explicit CompoundEffect(std::vector<std::unique_ptr<ISkillEffect>> effects)
        : _effects(std::move(effects)) {}
    void ApplyEffect(const PooledListBase<ICharacter*>& targets) override {
        for (auto& e : _effects) e->ApplyEffect(targets);
    }

private:
    std::vector<std::unique_ptr<ISkillEffect>> _effects;
};

class NullSkillEffect final : public ISkillEffect {
public:
    void ApplyEffect(const PooledListBase<ICharacter*>&) override {}
};

}  // namespace vesk
