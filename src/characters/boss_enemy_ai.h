#pragma once
// The boss's AI: chases like an ordinary enemy, hurts the player continuously within BossRadius,
// and uses its telegraphed skills by range and cooldown with a minimum pause between any two uses.
// A used skill moves to the end of the list, so the others come first next time.
#include <memory>
#include <vector>

#include "characters/enemy_ai.h"
#include "gameplay/i_telegraphed_skill.h"

namespace vesk {

class BossEnemyAI final : public ChasingEnemyAI {
public:
    BossEnemyAI(std::vector<std::unique_ptr<ITelegraphedSkill>> skills, float minIntervalBetweenSkillUsage)
        : _skills(std::move(skills)), _minIntervalBetweenSkillUsage(minIntervalBetweenSkillUsage) {}

    void Update(float dt) override;

    const std::vector<std::unique_ptr<ITelegraphedSkill>>& Skills() const { return _skills; }
    float TimeSinceLastSkillUsage() const { return _timeSinceLastSkillUsage; }

private:
    std::vector<std::unique_ptr<ITelegraphedSkill>> _skills;
    float _timeSinceLastSkillUsage = 0;
    float _minIntervalBetweenSkillUsage;
};

}  // namespace vesk
