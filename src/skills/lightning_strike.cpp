/*
 * Deals all of a bolt's damage inside one init call, then only counts down until the entity goes
 * back to the factory. The two init forms differ in how they find targets: colliders filtered by
 * the owner, or a direct enemy query. Both use the transform's position as the centre, so the
 * strike must be placed first.
 */
#include "skills/lightning_strike.h"

#include "blobs/query_manager.h"
#include "characters/enemy_script.h"
#include "characters/i_hit_listener.h"
#include "gameplay/active_skill_stats.h"
#include "gameplay/i_character.h"
#include "platform/scene/time.h"
#include "run/entity_factory.h"
#include "run/world.h"
#include "skills/effect_scaling.h"
#include "skills/enemies_in_sphere.h"

namespace vesk {

void LightningStrike::Init(World* world, ICharacter* character, const ActiveSkillStats& stats,
                           IHitListener& hitListener) {
    _lifeTime = LifeTime;
    // Goes through the owner's current stats, so radius bonuses count as they stand when the bolt
    // lands.
    const float r = stats.GetModifiedStat(ActiveSkillStatType::Radius, character->Stats());
    QueryResult<Collider*>& result =
        world->GetQueryManager().GetCollidersInCircle(GetTransform().Position(), r);
    QueryResult<Collider*>::Use use(result);
    const PooledList<Collider*>& colliders = *result.Entities();
    for (int i = 0; i < colliders.Count(); ++i) {
        // Reset for each collider, so a target found earlier cannot carry over; the owner decides
        // whether the collider belongs to one.
        ICharacter* target = nullptr;
        if (character->TryGetTargetOnCollision(*colliders[i], target) && target)
            hitListener.OnHit(GetEntity(), *target);
    }
}

void LightningStrike::InitAgainstEnemies(World* world, ICharacter* character, const ActiveSkillStats& stats,
                                         IHitListener& hitListener) {
    _lifeTime = LifeTime;
    const float r = stats.GetModifiedStat(ActiveSkillStatType::Radius, character->Stats());
    QueryResult<EnemyScript*>& result = EnemiesInSphere(*world, GetTransform().Position(), r);
    QueryResult<EnemyScript*>::Use use(result);
    const PooledList<EnemyScript*>& enemies = *result.Entities();
    // No owner check is needed here, as the query yields only enemies.
    for (int i = 0; i < enemies.Count(); ++i) hitListener.OnHit(GetEntity(), *enemies[i]);
}

void LightningStrike::OnUpdate() {
    _lifeTime -= Time::DeltaTime();
    if (_lifeTime <= 0) EntityFactory::Instance().Release(&GetEntity());
}

}  // namespace vesk
