/*
 * Keeps a pool per template whose entities move between a queue of inactive ones and a list of
 * those handed out. GetObject takes from the queue, and when that is empty it reuses the oldest
 * handed-out entity or clones a new one; Disable and ResetPool bring entities back. Init must run
 * first, since Instance throws without a live holder entity, and destroying that holder deletes
 * the system with its pools. Handles can outlive their entities, so entries are checked with
 * LiveEntity before reuse.
 */
#include "run/template_pool_system.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "run/live_entity.h"

namespace vesk {
namespace {

TemplatePoolSystem*& Current() {
    static TemplatePoolSystem* s = nullptr;
    return s;
}

}  // namespace

// --- EntityQueue ----------------------------------------------------------------------------------

void EntityQueue::Enqueue(Handle<Entity> e) {
    // Also true for the first entry, when both are 0, so the ring starts at 16 slots and then
    // doubles. With 16 entries and the head at 3, slots 3 to 15 and then 0 to 2 are copied to
    // slots 0 to 15.
    if (_count == static_cast<int>(_ring.size())) {
        // Unroll into a ring twice as large, oldest first.
        std::vector<Handle<Entity>> bigger(std::max<std::size_t>(16, _ring.size() * 2));
        for (int i = 0; i < _count; ++i)
            bigger[static_cast<std::size_t>(i)] = _ring[(_head + i) % _ring.size()];
        _ring.swap(bigger);
        _head = 0;
    }
    _ring[(_head + _count) % _ring.size()] = e;
    ++_count;
}

Handle<Entity> EntityQueue::Dequeue() {
    if (_count == 0) throw IndexOutOfRangeError("dequeue from an empty entity queue");
    Handle<Entity> e = _ring[static_cast<std::size_t>(_head)];
    _ring[static_cast<std::size_t>(_head)].Reset();
    _head = (_head + 1) % static_cast<int>(_ring.size());
    --_count;
    return e;
}

bool EntityQueue::Contains(const Entity& e) const {
    for (int i = 0; i < _count; ++i)
        if (_ring[(_head + i) % _ring.size()].Get() == &e) return true;
    return false;
}

// --- TemplatePoolSystem ---------------------------------------------------------------------------

bool TemplatePoolSystem::Initialized() {
    return Current() != nullptr && LiveEntity(Current()->_holder);
}

void TemplatePoolSystem::Init() {
    // Running Init again drops the earlier system and its pools, but does not destroy the earlier
    // holder entity.
    delete Current();
    Current() = new TemplatePoolSystem();
    Entity& holder = Engine::Current().ActiveScene().CreateEntity("Pool System");
    holder.AddComponent<TemplatePoolSystemHolder>();
    Current()->_holder = &holder;
}

TemplatePoolSystem& TemplatePoolSystem::Instance() {
    if (!Initialized()) throw NullReferenceError("the template pool system is not initialised");
    return *Current();
}

void TemplatePoolSystemHolder::OnDestroy() {
    TemplatePoolSystem*& s = Current();
    // A holder left over from an earlier Init must not take down the system that replaced it, so
    // only the current holder's end deletes it.
    if (s && s->_holder.Get() == &GetEntity()) {
        delete s;
        s = nullptr;
    }
}

TemplatePoolSystem::Pool* TemplatePoolSystem::FindPool(int templateId) {
    for (auto& p : _pools)
        if (p->Template == templateId) return p.get();
    return nullptr;
}

bool TemplatePoolSystem::PoolExists(int templateId) const {
    for (const auto& p : _pools)
        if (p->Template == templateId) return true;
    return false;
}

TemplatePoolSystem::Pool* TemplatePoolSystem::CreatePool(int templateId, int spawnCount, int outOfPoolLimit,
                                                         Entity* parent) {
    const Entity& tmpl = TemplateStore::Current().Get(templateId);
    if (PoolExists(templateId)) {
        Log::Info("pool already exists for " + tmpl.Name());
        return nullptr;
    }
    if (!parent) {
        Entity& holder = *LiveEntity(_holder);
        parent = &holder.GetScene().CreateEntity(tmpl.Name() + " pool holder*", &holder.GetTransform());
    }
    auto pool = std::make_unique<Pool>();
    pool->Template = templateId;
    pool->parent = parent;
    pool->outOfPoolLimit = outOfPoolLimit;
    pool->outOfPool.reserve(static_cast<std::size_t>(std::max(spawnCount, outOfPoolLimit) + 1));
    Pool& p = *pool;
    // The list owns pools through pointers, so the reference above and the returned pointer stay
    // valid when the list grows.
    _pools.push_back(std::move(pool));
    CreateTemplateInPool(p, spawnCount);
    return &p;
}

Entity& TemplatePoolSystem::CreateInQueue(Pool& pool) {
    Entity* parent = LiveEntity(pool.parent);
    if (!parent) throw NullReferenceError("the holder of a template pool was destroyed");
    Entity& e = parent->GetScene().Instantiate(TemplateStore::Current().Get(pool.Template), glm::vec3(0.0f),
                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &parent->GetTransform());
    e.SetActive(false);
    pool.queue.Enqueue(Handle<Entity>(&e));
    return e;
}

void TemplatePoolSystem::CreateTemplateInPool(Pool& pool, int count) {
    for (int i = 0; i < count; ++i) CreateInQueue(pool);
}

void TemplatePoolSystem::CreateTemplateInPool(int templateId, int count) {
    Pool* pool = FindPool(templateId);
    if (!pool) throw ArgumentOutOfRangeError("template", "no pool for this template");
    CreateTemplateInPool(*pool, count);
}

Entity* TemplatePoolSystem::GetObject(Pool& pool) {
    // Entities destroyed by other code while queued are dropped.
    Entity* e = nullptr;
    while (!e && pool.queue.Count() > 0) e = LiveEntity(pool.queue.Dequeue());
    if (!e) {
        // Tested before the new entry is added, so one more than the limit can be out: with a
        // limit of 2 and an empty queue, the third request still clones and the fourth takes back
        // the first entity.
        if (static_cast<int>(pool.outOfPool.size()) > pool.outOfPoolLimit) {
            // Over the limit: the oldest one out is reused while still in use.
            e = LiveEntity(pool.outOfPool.front());
            // Dropped even when the entity is dead; a live one is added again at the end below and
            // so becomes the newest.
            pool.outOfPool.erase(pool.outOfPool.begin());
            if (e) {
                e->SetActive(false);
                if (Entity* parent = LiveEntity(pool.parent))
                    e->GetTransform().SetParent(&parent->GetTransform(), true);
            }
        }
        if (!e) {
            e = &CreateInQueue(pool);
            // The queue was empty before the clone went in, so this removes exactly that clone,
            // which is about to be handed out.
            pool.queue.Dequeue();
        }
    }
    e->SetActive(true);
    pool.outOfPool.push_back(Handle<Entity>(e));
    return e;
}

Entity* TemplatePoolSystem::GetObject(int templateId, const glm::vec3& position, const glm::quat& rotation) {
    Pool* pool = FindPool(templateId);
    if (!pool) throw ArgumentOutOfRangeError("template", "no pool for this template");
    Entity* e = GetObject(*pool);
    e->GetTransform().SetPositionAndRotation(position, rotation);
    return e;
}

void TemplatePoolSystem::Disable(Pool& pool, Entity& entity) {
    // A second Disable must not queue an entity twice, or two later requests would both receive
    // it.
    if (pool.queue.Contains(entity)) return;
    entity.SetActive(false);
    if (Entity* parent = LiveEntity(pool.parent))
        entity.GetTransform().SetParent(&parent->GetTransform(), true);
    pool.queue.Enqueue(Handle<Entity>(&entity));
    auto it = std::find(pool.outOfPool.begin(), pool.outOfPool.end(), Handle<Entity>(&entity));
    if (it != pool.outOfPool.end()) pool.outOfPool.erase(it);
}

void TemplatePoolSystem::Disable(Entity& entity) {
    for (auto& p : _pools)
        if (std::find(p->outOfPool.begin(), p->outOfPool.end(), Handle<Entity>(&entity)) !=
            p->outOfPool.end()) {
            Disable(*p, entity);
            return;
        }
}

void TemplatePoolSystem::ResetPool(Pool& pool) {
    // Disable erases the entity from this same list, so going from last to first keeps the
    // remaining indices valid.
    for (int i = static_cast<int>(pool.outOfPool.size()) - 1; i >= 0; --i) {
        if (Entity* e = LiveEntity(pool.outOfPool[static_cast<std::size_t>(i)])) Disable(pool, *e);
    }
    // Drops the handles of dead entities, which the loop skipped.
    pool.outOfPool.clear();
}

}  // namespace vesk
