/*
 * Runs one boss frame: pose, skill timers and at most one skill use, then chase and damage. The
 * steering result is applied last, even without a target.
 */
#include "characters/boss_enemy_ai.h"

#include <glm/geometric.hpp>

#include "characters/enemy_script.h"
#include "characters/player_script.h"

namespace vesk {

void BossEnemyAI::Update(float dt) {
    if (_target) {
        UpdateAnimState();
        const float d = glm::length(_enemy->Position() - _target->Position());
        _timeSinceLastSkillUsage += dt;
        for (std::size_t i = 0; i < _skills.size(); ++i) {
            ITelegraphedSkill& skill = *_skills[i];
            skill.Update(*_target, dt);
            const auto [minRange, maxRange] = skill.GetSkillRange();
            if (d >= minRange && d <= maxRange && skill.RemainingCooldown() <= 0 &&
                _timeSinceLastSkillUsage >= _minIntervalBetweenSkillUsage) {
                skill.Use(*_target);
                // The swap reorders the list being walked, so the loop ends here, which also
                // limits the boss to one use per frame.
                std::swap(_skills[i], _skills.back());
                _timeSinceLastSkillUsage = 0;
                break;
            }
        }
        Chase(dt);
        // Touch and radius share one call, so both together still hurt only once per frame.
        if (_touchingPlayer || d < _enemy->BossRadius) DamageTarget(_enemy->BossDps, dt);
    }
    ApplyNavigation();
}

}  // namespace vesk
