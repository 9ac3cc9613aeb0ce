/*
 * Walks the world's enemy list and collects the living ones whose collider, reduced to a centre
 * and a reach, touches the query sphere.
 */
#include "skills/enemies_in_sphere.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "blobs/query_manager.h"
#include "characters/enemy_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/transform.h"
#include "run/world.h"

namespace vesk {

namespace {
// The physics world's smallest extent, below which it treats a shape or a query as this size.
constexpr float kMinExtent = 1e-3f;
}  // namespace

bool ColliderTouchesSphere(const Collider& collider, const glm::vec3& centre, float radius) {
    if (!collider.IsActiveAndEnabled()) return false;
    const Transform& t = collider.GetTransform();
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const float largest = std::max(scale.x, std::max(scale.y, scale.z));
    // The offset uses the signed scale, so a mirrored entity has its centre on the other side,
    // while the extents use absolute values.
    const glm::vec3 at = t.Position() + t.Rotation() * (collider.Center() * t.LossyScale());
    float reach = 0;
    switch (collider.Shape()) {
        case ColliderShape::Sphere:
            reach = std::max(static_cast<const SphereCollider&>(collider).Radius() * largest, kMinExtent);
            break;
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            // Half the full length, but never less than the radius: at scale 1, height 2 with
            // radius 0.5 reaches 1, and height 0.5 with the same radius reaches 0.5.
            reach = 0.5f * std::max(capsule.Height(), 2.0f * capsule.Radius()) * largest;
            break;
        }
        case ColliderShape::Box:
            // Half the diagonal, which holds for every rotation: sides 2, 2 and 1 reach 1.5.
            reach = 0.5f * glm::length(static_cast<const BoxCollider&>(collider).Size() * scale);
            break;
    }
    const float r = std::max(radius, kMinExtent);
    // Written as "not greater", so a distance of exactly the sum of both reaches still counts as
    // touching.
    return !(glm::length(centre - at) > r + reach);
}

QueryResult<EnemyScript*>& EnemiesInSphere(World& world, const glm::vec3& centre, float radius) {
    QueryResult<EnemyScript*>& r = world.GetQueryManager().GetEnemyQueryResult();
    r.Alloc();
    PooledList<EnemyScript*>& hits = *r.Entities();
    const auto& enemies = world.Enemies();
    for (int i = 0; i < enemies.Count(); ++i) {
        EnemyScript* e = enemies[i];
        if (!e->IsAlive()) continue;
        const Collider* c = e->BodyCollider();
        if (!c) c = e->GetEntity().GetComponent<Collider>();  // not spawned through a pool
        if (c && ColliderTouchesSphere(*c, centre, radius)) hits.Add(e);
    }
    return r;
}

}  // namespace vesk
