#include "blobs/query_manager.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/layers.h"

namespace vesk {
namespace {
constexpr int kReservedHits = 512;
}  // namespace

QueryManager::QueryManager(World& world, PhysicsWorld& physics)
    : _world(&world), _physics(&physics), _colliders(static_cast<std::size_t>(_initialBufferLength)) {
    for (auto& r : _enemyQueries) r = std::make_unique<QueryResult<EnemyScript*>>();
    for (auto& r : _colliderQueries) r = std::make_unique<QueryResult<Collider*>>();
    for (auto& r : _xpDropQueries) r = std::make_unique<QueryResult<XpDropScript*>>();
    // Hit lists sized for a dense fight up front, so a crowd bigger than any before does not
    // grow them in the middle of a run.
    auto reserve = [](auto& results) {
        for (auto& r : results)
            if (r->Entities()->Capacity() < kReservedHits) r->Entities()->Init(kReservedHits);
    };
    reserve(_enemyQueries);
    reserve(_colliderQueries);
    reserve(_xpDropQueries);
}

QueryManager::~QueryManager() = default;

void QueryManager::Destroy() {
    // Every hit list goes back to the pool group; the manager ends with its world.
    auto release = [](auto& results) {
        for (auto& r : results) r->Destroy();
    };
    release(_enemyQueries);
    release(_colliderQueries);
    release(_xpDropQueries);
}

QueryResult<Collider*>& QueryManager::GetCollidersInCircle(const glm::vec3& center, float radius) {
    QueryResult<Collider*>& r = GetColliderQueryResult();
    r.Alloc();
    const int n = Overlap(center, radius, kAllLayers);
    for (int i = 0; i < n; ++i) r.Entities()->Add(_colliders[static_cast<std::size_t>(i)]);
    GrowIfFull(n);
    return r;
}

int QueryManager::Overlap(const glm::vec3& center, float radius, std::uint32_t layerMask) {
    return _physics->OverlapSphere(center, radius, layerMask, _colliders.data(), BufferLength());
}

Entity& QueryManager::ColliderEntity(int i) {
    return _colliders[static_cast<std::size_t>(i)]->GetEntity();
}

void QueryManager::GrowIfFull(int n) {
    // Hits beyond a full buffer may have been missed by this query; the next one has room.
    if (n == BufferLength()) AllocateBuffer(2 * n);
}

void QueryManager::AllocateBuffer(int size) {
    _colliders.assign(static_cast<std::size_t>(size), nullptr);
}

std::uint32_t QueryManager::DropLayerMask() const {
    return Layers::Current().GetMask({"Drop"});
}

}  // namespace vesk
