#pragma once
// What drives an enemy each frame: the chasing AI of ordinary enemies or the boss AI.
#include <glm/vec3.hpp>

namespace vesk {

class EnemyScript;
class PlayerScript;

class IEnemyAI {
public:
    virtual ~IEnemyAI() = default;
    virtual void Update(float dt) = 0;
    virtual void OnInit(EnemyScript& enemy, const glm::vec3& forward, float targetUpdateCooldown) = 0;
    virtual void SetTarget(PlayerScript* player) = 0;
    virtual void OnPlayerTouched() = 0;
};

}  // namespace vesk
