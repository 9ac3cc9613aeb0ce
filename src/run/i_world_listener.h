#pragma once
// Told by the world, synchronously, when it removes an enemy, a projectile or a drop.

namespace vesk {

class EnemyScript;
class Projectile;
class XpDropScript;

class IWorldListener {
public:
    virtual ~IWorldListener() = default;
    virtual void OnEnemyDestroyed(EnemyScript& enemy) = 0;
    virtual void OnProjectileDestroyed(Projectile& projectile) = 0;
    /// Sent before the drop leaves the world's list (also for a drop that is no longer in it).
    virtual void BeforeDropDestroyed(XpDropScript& drop) = 0;
};

}  // namespace vesk
