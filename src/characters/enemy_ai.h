#pragma once
// The AI of ordinary enemies: chase the player through the smoothed steering, stand and deal
// damage over time while touching it. The touch must be reported again after every damage tick.
#include "characters/enemy_ai_interface.h"
#include "characters/enemy_ai_navigation.h"

namespace vesk {

/// What both AIs share: the target, the reported touch and the chase through the navigation.
class ChasingEnemyAI : public IEnemyAI {
public:
    void OnInit(EnemyScript& enemy, const glm::vec3& forward, float targetUpdateCooldown) override;
    void SetTarget(PlayerScript* player) override { _target = player; }
    void OnPlayerTouched() override { _touchingPlayer = true; }

    bool TouchingPlayer() const { return _touchingPlayer; }
    const AINavigation& Navigation() const { return _navigation; }

protected:
    /// Attack while touching, run otherwise (needs a target).
    void UpdateAnimState();
    /// Steers towards the target at the enemy's modified speed (needs a target).
    void Chase(float dt);
    /// `dps` x `dt` to the target when that is positive; the touch then has to be reported anew.
    void DamageTarget(float dps, float dt);
    /// Velocity and facing from the navigation.
    void ApplyNavigation();

    PlayerScript* _target = nullptr;
    bool _touchingPlayer = false;
    EnemyScript* _enemy = nullptr;
    AINavigation _navigation;
};

class EnemyAI final : public ChasingEnemyAI {
public:
    void Update(float dt) override;
};

}  // namespace vesk
