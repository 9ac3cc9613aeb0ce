#include "run/entity_factory.h"

#include <cstdio>
#include <cstring>

#include "core/object_pool_group.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "run/live_entity.h"

namespace vesk {
namespace {

std::unique_ptr<IEntityFactory>& InstanceSlot() {
    // Leaked on purpose: the class-wide factory outlives every scene and is never torn down.
    static auto* slot = new std::unique_ptr<IEntityFactory>();
    return *slot;
}

/// Starts loading the entities the next few requests will take from the end of a free list, each
/// a step further the closer it is to being taken: its registry slot, then the entity, then its
/// component list, then its components. Each step reads only what an earlier request started
/// loading, so none waits on memory. Hit effects are taken by the hundred in a frame from pools of
/// thousands, long out of the caches; handing one out is mostly waiting for those loads.
void PrefetchNextFree(const PooledList<Handle<Entity>>& free) {
    const int n = free.Count();
    if (n >= 4) Object::Prefetch(free[n - 4].Id());
    if (n >= 3)
        if (const Entity* e = free[n - 3].Get()) {
            const auto* p = reinterpret_cast<const char*>(e);
            for (std::size_t at = 0; at < sizeof(Entity); at += 64) __builtin_prefetch(p + at);
        }
    if (n >= 2)
        if (const Entity* e = free[n - 2].Get()) __builtin_prefetch(e->Components().data());
    if (n >= 1)
        if (const Entity* e = free[n - 1].Get())
            for (const auto& c : e->Components()) __builtin_prefetch(c.get());
}

}  // namespace

std::string EntityFactoryStatistics::ToString() const {
    const double perFrameAlloc = FrameCount > 0 ? static_cast<double>(AllocCount) / FrameCount : 0.0;
    const double perFrameReq = FrameCount > 0 ? static_cast<double>(RequestCount) / FrameCount : 0.0;
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "InUse:%d\nWatched:%d\nFree:%d\nPool:%d\nRequestCount:%d\nAllocCount:%d\nAllocPerFrame:%.2f\n"
        "ReqPerFrame:%.2f",
        InUse, Watched, Free, PoolCount, RequestCount, AllocCount, perFrameAlloc, perFrameReq);
    return buf;
}

// --- IEntityFactory -------------------------------------------------------------------------------

const Entity& IEntityFactory::TemplateOf(int templateId) {
    return TemplateStore::Current().Get(templateId);
}

Entity& IEntityFactory::Instantiate(int templateId) {
    const Entity& t = TemplateOf(templateId);
    return Instantiate(templateId, t.GetTransform().Position(), t.GetTransform().Rotation(), false, false);
}

Entity& IEntityFactory::Instantiate(int templateId, const glm::vec3& position, bool releaseOnDisable,
                                    bool doNotEnable) {
    const Entity& t = TemplateOf(templateId);
    return Instantiate(templateId, position, t.GetTransform().Rotation(), releaseOnDisable, doNotEnable);
}

// --- EntityPool -----------------------------------------------------------------------------------

EntityPool::EntityPool(int templateId, std::string poolName, Entity* poolParent)
    : _templateId(templateId),
      _poolParent(poolParent),
      _poolName(std::move(poolName)),
      _freeList(ObjectPoolGroup::Allocate<PooledList<Handle<Entity>>>()),
      _inUseListWatched(ObjectPoolGroup::Allocate<PooledList<Watched>>()) {
    _freeList->Init(kInitialCapacity);
    _inUseListWatched->Init(kInitialCapacity);
}

EntityPool::~EntityPool() {
    // The pool group lends these lists to whichever pool is made next, of any template: kept at
    // their size, every list would in time grow to the largest pool any run ever had, and a
    // process playing run after run would hold more memory with every run.
    _freeList->ReleaseStorage();
    _inUseListWatched->ReleaseStorage();
    ObjectPoolGroup::Release(_freeList);
    ObjectPoolGroup::Release(_inUseListWatched);
}

// --- EntityFactory --------------------------------------------------------------------------------

IEntityFactory& EntityFactory::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<EntityFactory>();
    return *slot;
}

void EntityFactory::SetInstance(std::unique_ptr<IEntityFactory> factory) {
    InstanceSlot() = std::move(factory);
}

EntityFactory::~EntityFactory() = default;

Entity& EntityFactory::Root() {
    if (Entity* root = LiveEntity(_factoryObject)) return *root;
    Entity& root = Engine::Current().ActiveScene().CreateEntity("EntityFactory");
    _factoryObject = &root;
    return root;
}

EntityPool& EntityFactory::PoolFor(int templateId) {
    const Entity& tmpl = TemplateOf(templateId);  // throws for an unknown id
    const auto index = static_cast<std::size_t>(templateId);
    if (index >= _templateMapping.size()) _templateMapping.resize(index + 1);
    auto& slot = _templateMapping[index];
    if (!slot || !LiveEntity(slot->_poolParent)) {
        Entity& root = Root();
        Entity& parent = root.GetScene().CreateEntity(tmpl.Name() + "_Pool", &root.GetTransform());
        // An inactive parent lets new clones wake up inactive (creation hooks only), so that the
        // request decides whether and when they become active.
        parent.SetActive(false);
        if (slot)
            slot->_poolParent = &parent;  // the scene that held the old one is gone
        else
            slot = std::make_unique<EntityPool>(templateId, tmpl.Name(), &parent);
    }
    return *slot;
}

const EntityPool* EntityFactory::FindPool(int templateId) const {
    if (templateId < 0 || static_cast<std::size_t>(templateId) >= _templateMapping.size()) return nullptr;
    return _templateMapping[static_cast<std::size_t>(templateId)].get();
}

Entity& EntityFactory::Instantiate(int templateId, const glm::vec3& position, const glm::quat& rotation,
                                   bool releaseOnDisable, bool doNotEnable) {
    EntityPool& pool = PoolFor(templateId);
    const Entity& tmpl = TemplateOf(templateId);
    pool.AllocRequestCount += 1;

    Entity* entity = nullptr;
    int popped = 0;
    while (pool._freeList->Count() > 0) {
        const Handle<Entity> h = pool._freeList->PopBack();
        ++popped;
        if ((entity = LiveEntity(h))) break;
    }
    PrefetchNextFree(*pool._freeList);
    const int vanished = entity ? popped - 1 : popped;
    if (vanished > 0) {
        char msg[96];
        std::snprintf(msg, sizeof msg, "%d null objects found in pool", vanished);
        Log::Warning(msg);
    }

    if (entity) {
        entity->GetComponent<PooledEntityMarker>()->InPool = false;
        entity->GetTransform().SetPositionAndRotation(position, rotation);
    } else {
        Entity& parent = *pool.PoolParent();
        entity = &parent.GetScene().Instantiate(tmpl, position, rotation, &parent.GetTransform());
        entity->AddComponent<PooledEntityMarker>().Template = templateId;
        pool._allocationCount += 1;
    }

    if (releaseOnDisable) {
        EntityPool::Watched w;
        w.Object = entity;
        // The name cut to fit, as "%s" would print it: a spawn may come hundreds of times a frame.
        const char* name = entity->Name().c_str();
        std::size_t length = 0;
        while (length + 1 < sizeof w.Name && name[length] != '\0') ++length;
        std::memcpy(w.Name, name, length);
        w.Name[length] = '\0';
        pool._inUseListWatched->Add(w);
    }
    if (doNotEnable) entity->SetActive(false);
    if (entity->GetTransform().Parent()) entity->GetTransform().SetParent(nullptr, true);
    entity->GetTransform().SetLocalScale(tmpl.GetTransform().LocalScale());
    if (!doNotEnable) entity->SetActive(true);
    return *entity;
}

void EntityFactory::Release(Entity* entity) {
    if (!entity) {
        Log::Warning("Attempting to release null obj.");
        return;
    }
    PooledEntityMarker* marker = entity->GetComponent<PooledEntityMarker>();
    if (!marker) return;
    const EntityPool* found = FindPool(marker->Template);
    if (!found) return;
    if (marker->InPool) {
        // A second release would put the entity on the free list twice and hand it out twice.
        Log::Warning("Attempting to release " + entity->Name() + " twice.");
        return;
    }
    EntityPool& pool = *_templateMapping[static_cast<std::size_t>(marker->Template)];
    entity->SetActive(false);
    marker->InPool = true;
    pool._freeList->Add(Handle<Entity>(entity));
}

void EntityFactory::Update() {
    _updateCount += 1;
    for (auto& slot : _templateMapping) {
        if (!slot) continue;
        EntityPool& pool = *slot;
        PooledList<EntityPool::Watched>& watched = *pool._inUseListWatched;
        for (int i = watched.Count() - 1; i >= 0; --i) {
            // Thousands of hit effects are watched, each in memory of its own: load ahead.
            if (i >= 16) Object::Prefetch(watched[i - 16].Object.Id());
            if (i >= 8)
                if (const Entity* ahead = watched[i - 8].Object.Get()) {
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Entity) - 1);
                }
            Entity* e = LiveEntity(watched[i].Object);
            if (!e) {
                char msg[80];
                std::snprintf(msg, sizeof msg, "%s is null", watched[i].Name);
                Log::Warning(msg);
                watched.MoveLastToIndexAndPopBack(i);
            } else if (!e->ActiveSelf()) {
                watched.MoveLastToIndexAndPopBack(i);
                PooledEntityMarker* marker = e->GetComponent<PooledEntityMarker>();
                if (marker && !marker->InPool) {
                    marker->InPool = true;
                    pool._freeList->Add(Handle<Entity>(e));
                }
            }
        }
    }
    _frameCount += 1;
}

void EntityFactory::Hint(int templateId, int count) {
    if (count <= 0) return;
    auto* made = ObjectPoolGroup::Allocate<PooledList<Entity*>>();
    const Entity& t = TemplateOf(templateId);
    for (int i = 0; i < count; ++i)
        made->Add(
            &Instantiate(templateId, t.GetTransform().Position(), t.GetTransform().Rotation(), false, true));
    for (int i = 0; i < made->Count(); ++i) Release((*made)[i]);
    ObjectPoolGroup::Release(made);
}

EntityFactoryStatistics EntityFactory::GetStatistics() const {
    EntityFactoryStatistics s;
    for (const auto& slot : _templateMapping) {
        if (!slot) continue;
        s.Watched += slot->WatchedCount();
        s.Free += slot->FreeCount();
        s.PoolCount += 1;
        s.RequestCount += slot->AllocRequestCount;
        s.AllocCount += slot->AllocationCount();
    }
    s.FrameCount = _frameCount;
    return s;
}

void EntityFactory::Destroy() {
    for (auto& slot : _templateMapping) {
        if (!slot) continue;
        EntityPool& pool = *slot;
        for (int i = 0; i < pool._freeList->Count(); ++i)
            if (Entity* e = LiveEntity((*pool._freeList)[i])) e->Destroy();
        for (int i = 0; i < pool._inUseListWatched->Count(); ++i)
            if (Entity* e = LiveEntity((*pool._inUseListWatched)[i].Object)) e->Destroy();
        if (Entity* parent = LiveEntity(pool._poolParent)) parent->Destroy();
    }
    _templateMapping.clear();  // each pool gives its lists back to the pool group
    if (Entity* root = LiveEntity(_factoryObject)) root->Destroy();
    _factoryObject.Reset();
    _frameCount = 0;
}

void EntityFactory::Clear() {
    Destroy();
    _factoryObject = &Engine::Current().ActiveScene().CreateEntity("EntityFactory");
    _frameCount = 0;
}

}  // namespace vesk
