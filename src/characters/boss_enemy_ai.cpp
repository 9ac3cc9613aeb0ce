#include "characters/boss_enemy_ai.h"

#include <glm/geometric.hpp>

#include "characters/enemy_ai.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"

namespace vesk {

void BossEnemyAI::OnInit(EnemyScript& enemy, const glm::vec3& forward, float targetUpdateCooldown) {
    _enemy = &enemy;
    _navigation.OnInit(targetUpdateCooldown, forward);
    _target = nullptr;
    // A contact reported in the enemy's last life must not hurt the player from the spawn ring.
    _touchingPlayer = false;
}

void BossEnemyAI::Update(float dt) {
    if (_target) {
        _enemy->SetAnimState(_touchingPlayer ? EnemyAnimStateType::Attack : EnemyAnimStateType::Run);
        const float d = glm::length(_enemy->Position() - _target->Position());
        _timeSinceLastSkillUsage += dt;
        for (std::size_t i = 0; i < _skills.size(); ++i) {
            ITelegraphedSkill& skill = *_skills[i];
            skill.Update(*_target, dt);
            const auto [minRange, maxRange] = skill.GetSkillRange();
            if (d >= minRange && d <= maxRange && skill.RemainingCooldown() <= 0 &&
                _timeSinceLastSkillUsage >= _minIntervalBetweenSkillUsage) {
                skill.Use(*_target);
                std::swap(_skills[i], _skills.back());
                _timeSinceLastSkillUsage = 0;
                break;
            }
        }
        const float speed = _enemy->Speed * _enemy->Stats()[StatType::MovementSpeedMultiplier];
        _navigation.Update(_enemy->Position(), speed, _target->Position(),
                           _enemy->AnimState() == EnemyAnimStateType::Attack, dt);
        if (_touchingPlayer || d < _enemy->BossRadius) {
            const float damage = _enemy->BossDps * dt;
            if (damage > 0) {
                _target->ApplyDamage(damage);
                _touchingPlayer = false;
            }
        }
    }
    ApplyNavigation(*_enemy, _navigation);
}

}  // namespace vesk
