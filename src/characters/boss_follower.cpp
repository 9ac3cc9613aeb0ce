/*
 * Listens for the boss announcement through the scene's event handler, then each frame places this
 * entity at the boss's position plus its offset.
 */
#include "characters/boss_follower.h"

#include "characters/enemy_script.h"
#include "platform/base/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "run/event_handler.h"

namespace vesk {

void BossFollower::OnStart() {
    if (EventHandler* handler = GetScene().FindComponent<EventHandler>()) {
        handler->AddListener(this);
        _eventHandler = handler;
    }
}

void BossFollower::OnDestroy() {
    // The handler was given a plain pointer to this component, so it must be withdrawn before the
    // component goes away.
    if (EventHandler* handler = _eventHandler.Get()) handler->RemoveListener(this);
}

void BossFollower::OnFinalBossReached(const FinalBossReached& e) {
    Log::Info(std::string("boss: ") + (e.enemy ? e.enemy->GetEntity().Name() : std::string("null")));
    // A chapter without a boss announces none: keep following what was followed.
    if (e.enemy) _boss = e.enemy;
}

void BossFollower::OnUpdate() {
    EnemyScript* boss = _boss.Get();
    // Without a boss, or with an inactive one, the last position stays.
    if (!boss || !boss->GetEntity().ActiveInHierarchy()) return;
    GetTransform().SetPosition(boss->Position() + boss->BossFollowerOffset);
}

}  // namespace vesk
