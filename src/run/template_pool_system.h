#pragma once
// A small class-wide pool registry keyed by template id, used by the interface particles. Unlike the
// entity factory, each pool has a limit of handed-out entities: with its queue empty and more than
// the limit out, the oldest handed-out entity is taken back and reused while still in use.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/vesk_component.h"
#include "platform/scene/entity.h"
#include "platform/scene/object.h"

namespace vesk {

/// A first-in first-out queue of entity handles on a ring buffer (grows, never shrinks).
class EntityQueue {
public:
    int Count() const { return _count; }
    void Enqueue(Handle<Entity> e);
    Handle<Entity> Dequeue();
    bool Contains(const Entity& e) const;
    void Clear() {
        _head = 0;
        _count = 0;
    }

private:
    std::vector<Handle<Entity>> _ring;
    int _head = 0;
    int _count = 0;
};

class TemplatePoolSystem {
public:
    struct Pool {
        EntityQueue queue;                      ///< inactive entities
        std::vector<Handle<Entity>> outOfPool;  ///< handed out, oldest first
        int Template = -1;
        Handle<Entity> parent;  ///< holder of the pool's entities
        int outOfPoolLimit = 0;
        int inPoolCount() const { return queue.Count(); }
    };

    /// True between Init() and the end of the scene that holds the system's entity.
    static bool Initialized();
    /// Makes the holder entity "Pool System" (in the active scene) with an empty pool map.
    static void Init();
    /// The system; Init() must have run.
    static TemplatePoolSystem& Instance();

    /// Null (and a log line naming the template) when the template already has a pool. Without a
    /// parent an entity "<template name> pool holder*" under the system's holder keeps the entities.
    Pool* CreatePool(int templateId, int spawnCount, int outOfPoolLimit, Entity* parent = nullptr);
    bool PoolExists(int templateId) const;
    /// The pool of a template or null.
    Pool* FindPool(int templateId);

    Entity* GetObject(Pool& pool);
    /// Throws ArgumentOutOfRangeError("template") when the template has no pool.
    Entity* GetObject(int templateId, const glm::vec3& position, const glm::quat& rotation);
    /// Deactivates the entity, puts it under the pool's holder and back in the queue; nothing when
    /// it is already queued.
    void Disable(Pool& pool, Entity& entity);
    /// Disables the entity in the first pool that has it out; nothing when none has.
    void Disable(Entity& entity);
    /// Every handed-out entity back in the queue (last first).
    void ResetPool(Pool& pool);
    void CreateTemplateInPool(Pool& pool, int count);
    void CreateTemplateInPool(int templateId, int count);

private:
    friend class TemplatePoolSystemHolder;
    Entity& CreateInQueue(Pool& pool);
    std::vector<std::unique_ptr<Pool>> _pools;
    Handle<Entity> _holder;
};

/// The component on the system's holder entity: the pools end with it.
class TemplatePoolSystemHolder final : public VeskComponent {
    VESK_COMPONENT(TemplatePoolSystemHolder)
public:
    TemplatePoolSystemHolder() = default;
    void OnDestroy() override;
};

}  // namespace vesk
