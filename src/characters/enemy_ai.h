#pragma once
// The AI of ordinary enemies: chase the player through the smoothed steering, stand and deal
// damage over time while touching it. The touch must be reported again after every damage tick.
#include "characters/enemy_ai_interface.h"
#include "characters/enemy_ai_navigation.h"

namespace vesk {

class EnemyAI final : public IEnemyAI {
public:
    void Update(float dt) override;
    void OnInit(EnemyScript& enemy, const glm::vec3& forward, float targetUpdateCooldown) override;
    void SetTarget(PlayerScript* player) override { _target = player; }
    void OnPlayerTouched() override { _touchingPlayer = true; }

    bool TouchingPlayer() const { return _touchingPlayer; }
    const AINavigation& Navigation() const { return _navigation; }

private:
    PlayerScript* _target = nullptr;
    bool _touchingPlayer = false;
    EnemyScript* _enemy = nullptr;
    AINavigation _navigation;
};

/// The part both AIs share: velocity and facing from the navigation.
void ApplyNavigation(EnemyScript& enemy, const AINavigation& navigation);

}  // namespace vesk
