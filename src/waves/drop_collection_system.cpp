/*
 * Brings drops to the hero through one pooled list of drops in flight. Update first adds the drops
 * that have come into reach, then moves every entry and hands over those that arrive; a magnet
 * adds to the same list. FlyingToPlayer mirrors membership of the list and keeps a drop from being
 * added twice, so the flag and the list must change together.
 */
#include "waves/drop_collection_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "blobs/query_manager.h"
#include "characters/player_script.h"
#include "core/object_pool_group.h"
#include "run/world.h"
#include "run/xp_drop_script.h"

namespace vesk {

DropCollectionSystem::DropCollectionSystem()
    : _flyingDrops(ObjectPoolGroup::Allocate<PooledList<XpDropScript*>>()) {
    _flyingDrops->Init(256);
}

DropCollectionSystem::~DropCollectionSystem() {
    Teardown();
}

void DropCollectionSystem::Teardown() {
    if (!_flyingDrops) return;
    ObjectPoolGroup::Release(_flyingDrops);
    _flyingDrops = nullptr;
}

void DropCollectionSystem::StartFlying(XpDropScript& drop) {
    drop.FlyingToPlayer = true;
    _flyingDrops->Add(&drop);
    // -1 marks a hop that has not begun; Update puts in the real speed, as gemFlySpeed is not
    // known here.
    drop.EscapeSpeed = -1;
}

void DropCollectionSystem::Update(World& world, float dt, PlayerScript& player, float gemFlySpeed) {
    if (!player.IsAlive()) {
        // A flag left set would make the search below skip the drop for good, since it would no
        // longer be in the list.
        for (int i = 0; i < _flyingDrops->Count(); ++i) (*_flyingDrops)[i]->FlyingToPlayer = false;
        _flyingDrops->Clear();
        return;
    }

    const glm::vec3 playerPos = player.Position();
    const float r = player.BaseCollectionRadius;
    {
        QueryResult<XpDropScript*>& result = world.GetQueryManager().GetDropsInCircle(
            playerPos, r * player.Stats()[StatType::CollectionDistanceMultiplier]);
        QueryResult<XpDropScript*>::Use use(result);
        const PooledList<XpDropScript*>& drops = *result.Entities();
        for (int i = 0; i < drops.Count(); ++i) {
            XpDropScript& drop = *drops[i];
            if (drop.FlyingToPlayer) continue;
            // The query's circle already uses the multiplied radius. With a radius of 2 and a
            // multiplier of 1.5, a coin 2.5 away flies but a heal at the same distance stays.
            const float d = glm::length(drop.GetTransform().Position() - playerPos);
            bool fly;
            switch (drop.DropType) {
                case DropType::Xp:
                case DropType::Coin:
                    fly = true;
                    break;
                case DropType::SkillChest:
                    fly = d <= 3.0f;
                    break;
                default:
                    fly = d <= r;
                    break;
            }
            if (fly) StartFlying(drop);
        }
    }

    // Runs backwards because a removal moves the last entry into the gap, and that entry has
    // normally had its turn already.
    for (int i = _flyingDrops->Count() - 1; i >= 0; --i) {
        XpDropScript& drop = *(*_flyingDrops)[i];
        Transform& t = drop.GetTransform();
        const glm::vec3 toPlayer = playerPos - t.Position();
        const float dist = glm::length(toPlayer);
        if (drop.EscapeSpeed == -1) drop.EscapeSpeed = 2 * gemFlySpeed;
        drop.EscapeSpeed = std::max(0.0f, drop.EscapeSpeed - 100 * dt);
        // Negative while the drop still escapes. With gemFlySpeed 10 the escape speed starts at 20
        // and loses 100 per second: the drop backs away for 0.1 s, turns, and flies in at the full
        // 10 after 0.2 s.
        const float step = (gemFlySpeed - drop.EscapeSpeed) * dt;
        // A chest is handed over in its first pass, without any flight.
        if (step + 0.00001f >= dist || drop.DropType == DropType::SkillChest) {
            player.OnXpCollected(drop);
            // Cleared before DestroyGem so that BeforeDropDestroyed returns early and leaves the
            // removal to the lines below.
            drop.FlyingToPlayer = false;
            world.DestroyGem(&drop);
            // The world's listeners may have changed the list; find the drop again before removing it.
            if (i < _flyingDrops->Count() && (*_flyingDrops)[i] == &drop)
                _flyingDrops->MoveLastToIndexAndPopBack(i);
            continue;
        }
        // A drop exactly on the hero has no direction; the zero vector avoids dividing by zero.
        const glm::vec3 dir = dist > 0 ? toPlayer / dist : glm::vec3(0.0f);
        t.SetPosition(t.Position() + dir * step + glm::vec3(0, 1, 0) * drop.EscapeSpeed * dt * 0.3f);
    }
}

// Only flags and lists the drops; the movement itself happens in Update.
void DropCollectionSystem::CollectXpAndCoinDropsInRange(World& world, const glm::vec3& center, float range) {
    QueryResult<XpDropScript*>& result = world.GetQueryManager().GetDropsInCircle(center, range);
    QueryResult<XpDropScript*>::Use use(result);
    const PooledList<XpDropScript*>& drops = *result.Entities();
    for (int i = 0; i < drops.Count(); ++i) {
        XpDropScript& drop = *drops[i];
        if (!drop.FlyingToPlayer && (drop.DropType == DropType::Xp || drop.DropType == DropType::Coin))
            StartFlying(drop);
    }
}

void DropCollectionSystem::BeforeDropDestroyed(XpDropScript& drop) {
    if (!drop.FlyingToPlayer || !_flyingDrops) return;
    for (int i = _flyingDrops->Count() - 1; i >= 0; --i) {
        if ((*_flyingDrops)[i] != &drop) continue;
        _flyingDrops->MoveLastToIndexAndPopBack(i);
        return;
    }
}

}  // namespace vesk
