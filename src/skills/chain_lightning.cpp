/*
 * Moves a spark from enemy to enemy, hitting each on arrival and pausing before the next. OnInit
 * resets it, and Init must supply the world, character and stats before OnUpdate does anything.
 * OnUpdate then seeks a target through SelectTarget, homes in on it, waits after a hit, or drifts
 * until its time runs out. SetTarget keeps the registration for the destroyed notice in step with
 * _currentTarget.
 */
#include "skills/chain_lightning.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "characters/enemy_script.h"
#include "characters/i_hit_listener.h"
#include "gameplay/active_skill_stats.h"
#include "gameplay/i_character.h"
#include "platform/base/random.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"
#include "run/world.h"
#include "skills/enemies_in_sphere.h"

namespace vesk {

namespace {
using Dispatcher = EventDispatcher<EnemyScript*>;
}

void ChainLightning::OnInit() {
    const glm::vec2 p = Random::Engine().InsideUnitCircle();
    const float length = glm::length(p);
    _movementDir = length > 0 ? glm::vec3(p.x, 0, p.y) / length : glm::vec3(0, 0, 1);
    _jumpTimer = 0;
    _timeToDestroy = TimeToLiveWithoutTarget;
    SetTarget(nullptr);
    _waitingForNextJump = false;
    _hitEnemies.Clear();
    _released = false;
}

void ChainLightning::Init(World* world, ICharacter* character, std::shared_ptr<ActiveSkillStats> stats,
                          std::shared_ptr<IHitListener> hitListener) {
    _world = world;
    _character = character;
    _activeSkillStats = std::move(stats);
    _hitListener = std::move(hitListener);
    _remainingJumpCount = static_cast<int>((*_activeSkillStats)[ActiveSkillStatType::JumpCount]);
}

// Takes the nearest living enemy within JumpDistanceThreshold that this spark has not hit yet, or
// null when there is none. The pointers in _hitEnemies are only compared, not followed.
EnemyScript* ChainLightning::SelectTarget() {
    const glm::vec3 position = GetTransform().Position();
    QueryResult<EnemyScript*>& result =
        EnemiesInSphere(*_world, position, JumpDistanceThreshold);
    QueryResult<EnemyScript*>::Use use(result);
    const PooledList<EnemyScript*>& enemies = *result.Entities();
    EnemyScript* best = nullptr;
    float bestDistance = 0;
    for (int i = 0; i < enemies.Count(); ++i) {
        EnemyScript* e = enemies[i];
        if (!e->IsAlive()) continue;
        bool hit = false;
        for (int k = 0; k < _hitEnemies.Count() && !hit; ++k) hit = _hitEnemies[k] == e;
        if (hit) continue;
        const float d = glm::length(e->Position() - position);
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

// Change _currentTarget only through here: the old enemy is unregistered before the new one is
// registered, so the spark gets no notice from an enemy it has left.
void ChainLightning::SetTarget(EnemyScript* target) {
    if (target == _currentTarget) return;
    if (_currentTarget)
        _currentTarget->OnDestroyed().UnregisterFrom(
            Dispatcher::Bind<&ChainLightning::OnTargetDestroyed>(this));
    _currentTarget = target;
    if (_currentTarget)
        _currentTarget->OnDestroyed().RegisterTo(Dispatcher::Bind<&ChainLightning::OnTargetDestroyed>(this));
}

void ChainLightning::OnTargetDestroyed(EnemyScript* enemy) {
    if (enemy == _currentTarget) SetTarget(nullptr);
}

void ChainLightning::Release() {
    // Keeps the same entity from being given back twice; OnInit clears the flag for the next use.
    if (_released) return;
    _released = true;
    SetTarget(nullptr);
    EntityFactory::Instance().Release(&GetEntity());
}

void ChainLightning::OnDisable() {
    SetTarget(nullptr);
    _hitListener.reset();
    _activeSkillStats.reset();
}

void ChainLightning::OnUpdate() {
    if (!_world || !_character || !_activeSkillStats) return;
    const float dt = Time::DeltaTime();
    const float speed =
        _activeSkillStats->GetModifiedStat(ActiveSkillStatType::ProjectileSpeed, _character->Stats());
    // A target lost in flight leaves _jumpTimer at or below 0, so the next update searches at
    // once; only a hit starts a new delay.
    if (!_currentTarget) {
        _jumpTimer -= dt;
        if (_jumpTimer <= 0) {
            _waitingForNextJump = false;
            SetTarget(SelectTarget());
        }
    }
    if (EnemyScript* target = _currentTarget) {
        _timeToDestroy = TimeToLiveWithoutTarget;
        const glm::vec3 position = GetTransform().Position();
        const glm::vec3 toTarget = target->Position() - position;
        const float d = glm::length(toTarget);
        // Capped at the distance left, so the spark does not overshoot: at speed 20 a 0.05 s frame
        // allows a step of 1, but 0.5 is taken when only 0.5 is left.
        const float step = std::min(speed * dt, d);
        if (d > 0) _movementDir = toTarget / d;
        GetTransform().SetPosition(position + _movementDir * step);
        if (d <= step + 0.001f) {
            _hitEnemies.Add(target);
            _waitingForNextJump = true;
            _jumpTimer = DurationBeforeJump;
            SetTarget(nullptr);
            // The hit may kill the target; its death notice then finds the spark already let go.
            _hitListener->OnHit(GetEntity(), *target);
            // Tested before the count goes down, so a spark can make one hit more than JumpCount:
            // with 2, the third hit finds 0 and releases it.
            if (_remainingJumpCount <= 0) {
                Release();
                return;
            }
            _remainingJumpCount -= 1;
        }
    } else if (!_waitingForNextJump) {
        // Reached only after a search found nothing; during the pause after a hit the spark
        // neither moves nor ages.
        _timeToDestroy -= dt;
        GetTransform().SetPosition(GetTransform().Position() + _movementDir * speed * dt);
    }
    if (_timeToDestroy <= 0) Release();
}

}  // namespace vesk
