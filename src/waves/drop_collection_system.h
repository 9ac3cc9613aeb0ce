#pragma once
// Finds drops near the hero, makes them hop away and then fly in, and hands each to the hero when
// it arrives. Owned and driven each frame by the run controller.
#include <glm/vec3.hpp>

#include "core/pooled_list.h"

namespace vesk {

class World;
class PlayerScript;
class XpDropScript;

class DropCollectionSystem {
public:
    /// Takes the flying list from the pool group.
    DropCollectionSystem();
    ~DropCollectionSystem();
    DropCollectionSystem(const DropCollectionSystem&) = delete;
    DropCollectionSystem& operator=(const DropCollectionSystem&) = delete;

    /// Gives the flying list back (once; later calls do nothing).
    void Teardown();

    /// While the hero is dead every flight stops where it is. Otherwise experience and coins within
    /// the hero's collection radius x CollectionDistanceMultiplier start flying, heals, magnets
    /// and kill-all bombs only within the radius itself, chests within 3 units; then every flying
    /// drop moves, and those that reach the hero are applied and destroyed.
    void Update(World& world, float dt, PlayerScript& player, float gemFlySpeed);
    /// Starts every experience and coin drop within `range` of `center` flying (a magnet).
    void CollectXpAndCoinDropsInRange(World& world, const glm::vec3& center, float range);
    /// Forwarded from the world: a flying drop that goes away leaves the flying list.
    void BeforeDropDestroyed(XpDropScript& drop);

    int FlyingCount() const { return _flyingDrops ? _flyingDrops->Count() : 0; }

private:
    void StartFlying(XpDropScript& drop);

    PooledList<XpDropScript*>* _flyingDrops;
};

}  // namespace vesk
