#pragma once
// The run's world: the flat lists of live enemies, drops and projectiles, made and retired through
// the entity factory, the spatial queries over them, the manual physics step and the visible region.
// Removal swap-removes, so the order of a list carries no meaning.
//
// The enemy and projectile types live in higher libraries (the drop type, XpDropScript, is here but
// kept out of this header); the operations that touch them are templates whose default argument is
// the real type, so they compile where the caller has it:
//   EnemyScript  : Component + IPooledEntity, void Init(World&), bool IsAlive() const,
//                  glm::vec3 Position() const
//   XpDropScript : Component + IPooledEntity
//   Projectile   : Component + IPooledEntity, bool Alive (field or function), void Update(float dt)
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "blobs/query_manager.h"
#include "core/pooled_list.h"
#include "platform/base/errors.h"
#include "run/entity_factory.h"
#include "run/i_world_listener.h"
#include "run/quad.h"

namespace vesk {

class EnemyScript;
class XpDropScript;
class Projectile;
class PhysicsWorld;
class Scene;

class World {
public:
    static constexpr int kReservedEntities = 2048;

    /// The world of the active scene; it steps that scene's physics world by hand (which never
    /// steps on its own).
    World();
    explicit World(Scene& scene);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Told about removals, in list order; listeners add and remove themselves.
    std::vector<IWorldListener*> Listeners;

    QueryManager& GetQueryManager() { return *_queryManager; }
    const Quad& VisibleRegion() const { return _visibleRegion; }
    void SetVisibleRegion(const Quad& q) { _visibleRegion = q; }
    const SimplePooledList<EnemyScript*>& Enemies() const { return _enemies; }
    const SimplePooledList<XpDropScript*>& Gems() const { return _gems; }
    const SimplePooledList<Projectile*>& Projectiles() const { return _projectiles; }
    PhysicsWorld& Physics() const { return *_physics; }

    template <class E = EnemyScript>
    E* CreateEnemy(int enemyTemplate, const glm::vec3& position, const glm::quat& rotation) {
        E* enemy = EntityFactory::Instance().Instantiate<E>(enemyTemplate, position, rotation);
        _enemies.Add(enemy);
        enemy->Init(*this);
        return enemy;
    }
    template <class D = XpDropScript>
    D* CreateGem(int dropTemplate, const glm::vec3& position, const glm::quat& rotation) {
        D* drop = EntityFactory::Instance().Instantiate<D>(dropTemplate, position, rotation);
        _gems.Add(drop);
        return drop;
    }
    template <class P = Projectile>
    P* CreateProjectile(int projectileTemplate, const glm::vec3& position, const glm::quat& rotation) {
        P* projectile = EntityFactory::Instance().Instantiate<P>(projectileTemplate, position, rotation);
        _projectiles.Add(projectile);
        return projectile;
    }

    /// An enemy that is no longer in the list is left alone (no factory call, no listener call).
    template <class E = EnemyScript>
    void DestroyEnemy(E* enemy) {
        const int i = IndexOf(_enemies, enemy);
        if (i < 0) return;
        EntityFactory::Instance().Release(enemy);
        _enemies.MoveLastToIndexAndPopBack(i);
        for (std::size_t k = 0; k < Listeners.size(); ++k) Listeners[k]->OnEnemyDestroyed(*enemy);
    }
    /// Listeners hear of the drop first (also when it is no longer in the list).
    template <class D = XpDropScript>
    void DestroyGem(D* drop) {
        for (std::size_t k = 0; k < Listeners.size(); ++k) Listeners[k]->BeforeDropDestroyed(*drop);
        const int i = IndexOf(_gems, drop);
        if (i < 0) return;
        EntityFactory::Instance().Release(drop);
        _gems.MoveLastToIndexAndPopBack(i);
    }
    /// IndexOutOfRangeError outside the list.
    template <class P = Projectile>
    void DestroyProjectileAtIndex(int index) {
        P* projectile = _projectiles[index];
        EntityFactory::Instance().Release(projectile);
        _projectiles.MoveLastToIndexAndPopBack(index);
        for (std::size_t k = 0; k < Listeners.size(); ++k) Listeners[k]->OnProjectileDestroyed(*projectile);
    }

    /// Steps physics by exactly dt when dt > 0, then walks the projectiles from the last to the
    /// first: live ones are updated, expired ones removed (the entry moved into a freed slot has
    /// already been visited).
    template <class P = Projectile>
    void Update(float dt) {
        StepPhysics(dt);
        for (int i = _projectiles.Count() - 1; i >= 0; --i) {
            P* p = _projectiles[i];
            if (IsLive(*p))
                p->Update(dt);
            else
                DestroyProjectileAtIndex<P>(i);
        }
    }

private:
    void StepPhysics(float dt);
    template <class T>
    static int IndexOf(const SimplePooledList<T*>& list, const T* item) {
        for (int i = 0; i < list.Count(); ++i)
            if (list[i] == item) return i;
        return -1;
    }
    template <class P>
    static bool IsLive(const P& p) {
        if constexpr (std::is_member_function_pointer_v<decltype(&P::Alive)>)
            return p.Alive();
        else
            return p.Alive;
    }

    PhysicsWorld* _physics;
    std::unique_ptr<QueryManager> _queryManager;
    Quad _visibleRegion;
    SimplePooledList<EnemyScript*> _enemies;
    SimplePooledList<XpDropScript*> _gems;
    SimplePooledList<Projectile*> _projectiles;
};

}  // namespace vesk
