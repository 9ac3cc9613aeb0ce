#pragma once
// The world's spatial queries: circle searches for enemies, drops and colliders through the physics
// sphere overlap, and the nearest living enemy. Results are five reusable QueryResult objects per
// kind; a caller reads the hits from Entities() and gives the result back with Dispose() (or holds a
// QueryResult<T>::Use) before asking for the same kind a sixth time.
//
// The enemy and drop types live in higher libraries; the queries that touch them are templates
// whose default argument is the real type (EnemyScript needs IsAlive() and Position()).
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "core/query_result.h"
#include "platform/base/errors.h"
#include "platform/scene/entity.h"

namespace vesk {

class World;
class EnemyScript;
class XpDropScript;
class Collider;
class PhysicsWorld;

class QueryManager {
public:
    static constexpr int _maxSimulatenousQueryCount = 5;
    static constexpr int _initialBufferLength = 1000;

    /// `physics` is the world's own physics world (handed in so that the queries, which sit below the
    /// world, read nothing else of it).
    QueryManager(World& world, PhysicsWorld& physics);
    ~QueryManager();
    QueryManager(const QueryManager&) = delete;
    QueryManager& operator=(const QueryManager&) = delete;

    /// Living enemies whose colliders overlap the sphere, in the order the physics reported them.
    template <class E = EnemyScript>
    QueryResult<E*>& GetEnemiesInCircle(const glm::vec3& center, float radius) {
        QueryResult<E*>& r = GetEnemyQueryResult<E>();
        r.Alloc();
        const int n = Overlap(center, radius, kAllLayers);
        for (int i = 0; i < n; ++i) {
            E* enemy = ColliderEntity(i).template GetComponent<E>();
            if (enemy && enemy->IsAlive()) r.Entities()->Add(enemy);
        }
        GrowIfFull(n);
        return r;
    }
    /// Every collider that overlaps the sphere.
    QueryResult<Collider*>& GetCollidersInCircle(const glm::vec3& center, float radius);
    /// Drops on the "Drop" layer that overlap the sphere.
    template <class D = XpDropScript>
    QueryResult<D*>& GetDropsInCircle(const glm::vec3& center, float radius) {
        QueryResult<D*>& r = GetXpDropQueryResult<D>();
        r.Alloc();
        const int n = Overlap(center, radius, DropLayerMask());
        for (int i = 0; i < n; ++i)
            if (D* drop = ColliderEntity(i).template GetComponent<D>()) r.Entities()->Add(drop);
        GrowIfFull(n);
        return r;
    }
    /// The first living enemy (in the world's list order) at the smallest 3D distance, or
    /// (null, +infinity) when none lives.
    template <class E = EnemyScript, class W = World>
    std::pair<E*, float> GetNearestEnemy(const glm::vec3& pos) const {
        const W& world = *static_cast<const W*>(_world);
        E* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        const auto& enemies = world.Enemies();
        for (int i = 0; i < enemies.Count(); ++i) {
            E* e = enemies[i];
            const float d = glm::length(e->Position() - pos);
            if (d < bestDistance && e->IsAlive()) {
                best = e;
                bestDistance = d;
            }
        }
        return {best, bestDistance};
    }

    /// Gives every result's hit list back (the results cannot be used afterwards).
    void Destroy();

    /// The first result of the kind that nobody holds; NotSupportedError when all five are held.
    template <class E = EnemyScript>
    QueryResult<E*>& GetEnemyQueryResult() {
        return FirstFree(_enemyQueries);
    }
    QueryResult<Collider*>& GetColliderQueryResult() { return FirstFree(_colliderQueries); }
    template <class D = XpDropScript>
    QueryResult<D*>& GetXpDropQueryResult() {
        return FirstFree(_xpDropQueries);
    }
    /// Replaces the collider buffer with one of `size` slots.
    void AllocateBuffer(int size);
    int BufferLength() const { return static_cast<int>(_colliders.size()); }

private:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    template <class R>
    static auto FirstFree(R& results) -> decltype(*results[0]) {
        for (auto& r : results)
            if (r->RefCount() == 0) return *r;
        throw NotSupportedError("more than 5 query results of one kind held at once");
    }

    int Overlap(const glm::vec3& center, float radius, std::uint32_t layerMask);
    Entity& ColliderEntity(int i);
    void GrowIfFull(int n);
    std::uint32_t DropLayerMask() const;

    World* _world;
    PhysicsWorld* _physics;
    std::array<std::unique_ptr<QueryResult<EnemyScript*>>, _maxSimulatenousQueryCount> _enemyQueries;
    std::array<std::unique_ptr<QueryResult<Collider*>>, _maxSimulatenousQueryCount> _colliderQueries;
    std::array<std::unique_ptr<QueryResult<XpDropScript*>>, _maxSimulatenousQueryCount> _xpDropQueries;
    std::vector<Collider*> _colliders;
};

}  // namespace vesk
