#pragma once
// A spark that jumps from enemy to enemy: it flies to the nearest living enemy within
// JumpDistanceThreshold that it has not hit yet, hits it, pauses DurationBeforeJump, and goes on
// until its jumps are spent. Without a target it flies straight on and vanishes after
// TimeToLiveWithoutTarget seconds.
//
// It follows its target's death notice: a target that dies before the spark arrives is dropped
// there and then, so the spark never holds an enemy that went back to its pool.
#include <memory>

#include <glm/vec3.hpp>

#include "core/pooled_list.h"
#include "core/vesk_component.h"
#include "run/i_pooled_entity.h"

namespace vesk {

class World;
class ICharacter;
class IHitListener;
class ActiveSkillStats;
class EnemyScript;

class ChainLightning final : public VeskComponent, public IPooledEntity {
    VESK_COMPONENT(ChainLightning)
public:
    ChainLightning() = default;
    /// A clone copies the designer values only.
    ChainLightning(const ChainLightning& other)
        : VeskComponent(other),
          IPooledEntity(other),
          TimeToLiveWithoutTarget(other.TimeToLiveWithoutTarget),
          DurationBeforeJump(other.DurationBeforeJump),
          JumpDistanceThreshold(other.JumpDistanceThreshold) {}

    float TimeToLiveWithoutTarget = 2;
    float DurationBeforeJump = 0.3f;
    float JumpDistanceThreshold = 10;

    void OnInit() override;
    /// The jump count is the base JumpCount, truncated.
    void Init(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
              std::shared_ptr<IHitListener> hitListener);
    void OnUpdate() override;
    void OnDisable() override;

    /// The nearest living enemy within JumpDistanceThreshold not hit yet (the first in query order
    /// on a tie), or null.
    EnemyScript* SelectTarget();
    EnemyScript* CurrentTarget() const { return _currentTarget; }
    int RemainingJumpCount() const { return _remainingJumpCount; }
    const SimplePooledList<EnemyScript*>& HitEnemies() const { return _hitEnemies; }
    /// The target's death notice.
    void OnTargetDestroyed(EnemyScript* enemy);

private:
    void SetTarget(EnemyScript* target);
    void Release();

    int _remainingJumpCount = 0;
    std::shared_ptr<IHitListener> _hitListener;
    float _jumpTimer = 0;
    float _timeToDestroy = 0;
    glm::vec3 _movementDir{0, 0, 1};
    bool _waitingForNextJump = false;
    SimplePooledList<EnemyScript*> _hitEnemies;
    EnemyScript* _currentTarget = nullptr;
    std::shared_ptr<ActiveSkillStats> _activeSkillStats;
    World* _world = nullptr;
    ICharacter* _character = nullptr;
    bool _released = false;
};

}  // namespace vesk
