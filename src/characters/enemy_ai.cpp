#include "characters/enemy_ai.h"

#include <glm/geometric.hpp>

#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "platform/scene/entity.h"

namespace vesk {

void ApplyNavigation(EnemyScript& enemy, const AINavigation& navigation) {
    const glm::vec3 dir = navigation.LookDir();
    const glm::quat rotation =
        glm::length(dir) > 0 ? Transform::LookRotation(dir) : enemy.GetTransform().Rotation();
    enemy.SetVelocityAndRotation(navigation.Velocity(), rotation);
}

void EnemyAI::OnInit(EnemyScript& enemy, const glm::vec3& forward, float targetUpdateCooldown) {
    _enemy = &enemy;
    _navigation.OnInit(targetUpdateCooldown, forward);
    _target = nullptr;
    // A contact reported in the enemy's last life must not hurt the player from the spawn ring.
    _touchingPlayer = false;
}

void EnemyAI::Update(float dt) {
    if (_target) {
        _enemy->SetAnimState(_touchingPlayer ? EnemyAnimStateType::Attack : EnemyAnimStateType::Run);
        const float speed = _enemy->Speed * _enemy->Stats()[StatType::MovementSpeedMultiplier];
        _navigation.Update(_enemy->Position(), speed, _target->Position(),
                           _enemy->AnimState() == EnemyAnimStateType::Attack, dt);
        if (_touchingPlayer) {
            const float damage = _enemy->Dps * dt;
            if (damage > 0) {
                _target->ApplyDamage(damage);
                _touchingPlayer = false;
            }
        }
    }
    ApplyNavigation(*_enemy, _navigation);
}

}  // namespace vesk
