/*
 * Turns a target and a reported touch into pose, steering and damage for one enemy. The pose comes
 * first because the chase reads it to decide whether to stand still, and damage comes after both
 * because it clears the touch.
 */
#include "characters/enemy_ai.h"

#include <glm/geometric.hpp>

#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "platform/scene/entity.h"

namespace vesk {

void ChasingEnemyAI::OnInit(EnemyScript& enemy, const glm::vec3& forward, float targetUpdateCooldown) {
    _enemy = &enemy;
    _navigation.OnInit(targetUpdateCooldown, forward);
    // Any earlier target is dropped here, so SetTarget has to follow OnInit.
    _target = nullptr;
    // A contact reported in the enemy's last life must not hurt the player from the spawn ring.
    _touchingPlayer = false;
}

void ChasingEnemyAI::UpdateAnimState() {
    _enemy->SetAnimState(_touchingPlayer ? EnemyAnimStateType::Attack : EnemyAnimStateType::Run);
}

void ChasingEnemyAI::Chase(float dt) {
    const float speed = _enemy->Speed * _enemy->Stats()[StatType::MovementSpeedMultiplier];
    _navigation.Update(_enemy->Position(), speed, _target->Position(),
                       _enemy->AnimState() == EnemyAnimStateType::Attack, dt);
}

void ChasingEnemyAI::DamageTarget(float dps, float dt) {
    const float damage = dps * dt;
    // With dps 10 and dt 0.02 this deals 0.2; a zero dt deals nothing and keeps the touch for a
    // later frame.
    if (damage > 0) {
        _target->ApplyDamage(damage);
        _touchingPlayer = false;
    }
}

void ChasingEnemyAI::ApplyNavigation() {
    const glm::vec3 dir = _navigation.LookDir();
    // A zero direction has no facing to derive, so the enemy keeps its present rotation.
    const glm::quat rotation =
        glm::length(dir) > 0 ? Transform::LookRotation(dir) : _enemy->GetTransform().Rotation();
    _enemy->SetVelocityAndRotation(_navigation.Velocity(), rotation);
}

void EnemyAI::Update(float dt) {
    if (_target) {
        UpdateAnimState();
        Chase(dt);
        if (_touchingPlayer) DamageTarget(_enemy->Dps, dt);
    }
    ApplyNavigation();
}

}  // namespace vesk
