#pragma once
// The factory for every short-lived scene entity: one pool per template (by template id in the
// TemplateStore). Retired entities are deactivated and kept on their pool's free list; the next
// request for the same template reuses one. Entities requested with releaseOnDisable go back to
// their pool by themselves once they deactivate (noticed in Update). Nothing is destroyed during play.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/pooled_list.h"
#include "platform/base/errors.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/object.h"
#include "run/i_pooled_entity.h"

namespace vesk {

/// The seven figures of GetStatistics.
struct EntityFactoryStatistics {
    int InUse = 0;  ///< always 0: handed-out entities are not tracked
    int Watched = 0;
    int Free = 0;
    int PoolCount = 0;
    int RequestCount = 0;
    int AllocCount = 0;
    int FrameCount = 0;

    /// "InUse:..\nWatched:..\nFree:..\nPool:..\nRequestCount:..\nAllocCount:..\nAllocPerFrame:x.xx\n
    /// ReqPerFrame:x.xx"; the per-frame figures read 0 while the frame count is 0.
    std::string ToString() const;
};

/// The operations every factory offers; requests and releases by template id.
class IEntityFactory {
public:
    virtual ~IEntityFactory() = default;

    /// Destroy(), then a new root entity in the active scene; frame count 0.
    virtual void Clear() = 0;
    /// Destroys every pooled entity and the root; frame count 0.
    virtual void Destroy() = 0;
    /// Once per frame: takes back self-deactivated entities, counts the frame.
    virtual void Update() = 0;
    virtual void OnFrameEnd() = 0;
    /// Pre-warms the pool of `templateId` with `count` entities (nothing for count <= 0).
    virtual void Hint(int templateId, int count) = 0;
    virtual EntityFactoryStatistics GetStatistics() const = 0;

    /// The base request. releaseOnDisable: the entity returns to its pool by itself when it becomes
    /// inactive. doNotEnable: leave it inactive. Throws IndexOutOfRangeError for an unknown template.
    virtual Entity& Instantiate(int templateId, const glm::vec3& position, const glm::quat& rotation,
                                bool releaseOnDisable = false, bool doNotEnable = false) = 0;
    /// At the template's own position and rotation.
    Entity& Instantiate(int templateId);
    /// At `position` with the template's rotation.
    Entity& Instantiate(int templateId, const glm::vec3& position, bool releaseOnDisable = false,
                        bool doNotEnable = false);

    /// Typed requests: the entity is made inactive, its T component gets OnInit() (when T is an
    /// IPooledEntity), then the entity is activated. Throws NullReferenceError when the template has
    /// no T (the entity goes back to its pool first).
    template <class T>
    T* Instantiate(int templateId, bool releaseOnDisable = false) {
        const Entity& t = TemplateOf(templateId);
        return Typed<T>(Instantiate(templateId, t.GetTransform().Position(), t.GetTransform().Rotation(),
                                    releaseOnDisable, true));
    }
    template <class T>
    T* Instantiate(int templateId, const glm::vec3& position, bool releaseOnDisable = false) {
        const Entity& t = TemplateOf(templateId);
        return Typed<T>(
            Instantiate(templateId, position, t.GetTransform().Rotation(), releaseOnDisable, true));
    }
    template <class T>
    T* Instantiate(int templateId, const glm::vec3& position, const glm::quat& rotation,
                   bool releaseOnDisable = false) {
        return Typed<T>(Instantiate(templateId, position, rotation, releaseOnDisable, true));
    }

    /// Hands an entity back. Null is refused with a warning; an entity no pool knows is left alone.
    virtual void Release(Entity* entity) = 0;
    /// Hands back the component's entity.
    template <class T>
    void Release(T* component) {
        static_assert(std::is_base_of_v<Component, T>, "release an entity or one of its components");
        Release(component ? &static_cast<Component*>(component)->GetEntity() : nullptr);
    }

protected:
    /// The template with this id in the TemplateStore (IndexOutOfRangeError when unknown).
    static const Entity& TemplateOf(int templateId);

private:
    template <class T>
    T* Typed(Entity& e) {
        T* c = e.GetComponent<T>();
        if (!c) {
            Release(&e);
            throw NullReferenceError("template '" + e.Name() + "' has no " + ComponentName<T>());
        }
        if constexpr (std::is_base_of_v<IPooledEntity, T>) static_cast<IPooledEntity*>(c)->OnInit();
        e.SetActive(true);
        return c;
    }
    template <class T>
    static std::string ComponentName() {
        if constexpr (requires { T::StaticTypeName(); })
            return T::StaticTypeName();
        else
            return "component of the requested type";
    }
};

/// Records on every entity the factory cloned which template it came from, and whether it sits on
/// its pool's free list (so that a second release of the same entity is refused).
class PooledEntityMarker final : public Component {
    VESK_COMPONENT(PooledEntityMarker)
public:
    PooledEntityMarker() = default;
    int Template = -1;
    bool InPool = false;
};

/// The free list and the self-returning (watched) list of one template.
class EntityPool {
public:
    static constexpr int kInitialCapacity = 512;
    /// Name of a watched entity kept for the warning when it vanishes (without heap storage).
    struct Watched {
        Handle<Entity> Object;
        char Name[48] = {};
    };

    EntityPool(int templateId, std::string poolName, Entity* poolParent);
    ~EntityPool();
    EntityPool(const EntityPool&) = delete;
    EntityPool& operator=(const EntityPool&) = delete;

    int TemplateId() const { return _templateId; }
    const std::string& PoolName() const { return _poolName; }
    Entity* PoolParent() const { return _poolParent.Get(); }
    int AllocRequestCount = 0;
    int AllocationCount() const { return _allocationCount; }
    int FreeCount() const { return _freeList->Count(); }
    /// Slots of the free list's storage.
    int FreeCapacity() const { return _freeList->Capacity(); }
    int WatchedCount() const { return _inUseListWatched->Count(); }

private:
    friend class EntityFactory;
    int _templateId;
    Handle<Entity> _poolParent;
    std::string _poolName;
    PooledList<Handle<Entity>>* _freeList;
    PooledList<Watched>* _inUseListWatched;
    int _allocationCount = 0;
};

/// The pooling factory.
class EntityFactory final : public IEntityFactory {
public:
    EntityFactory() = default;
    ~EntityFactory() override;
    EntityFactory(const EntityFactory&) = delete;
    EntityFactory& operator=(const EntityFactory&) = delete;

    /// The class-wide factory (a pooling one unless replaced), made on first use.
    static IEntityFactory& Instance();
    /// Replaces the class-wide factory (tests, or the non-pooling variant).
    static void SetInstance(std::unique_ptr<IEntityFactory> factory);

    void Clear() override;
    void Destroy() override;
    void Update() override;
    void OnFrameEnd() override { _updateCount = 0; }
    void Hint(int templateId, int count) override;
    EntityFactoryStatistics GetStatistics() const override;

    using IEntityFactory::Instantiate;
    using IEntityFactory::Release;
    Entity& Instantiate(int templateId, const glm::vec3& position, const glm::quat& rotation,
                        bool releaseOnDisable = false, bool doNotEnable = false) override;
    void Release(Entity* entity) override;

    /// The pool of a template, or null before its first request.
    const EntityPool* FindPool(int templateId) const;
    /// The root entity that holds the pool entities (null before the first Clear or request).
    Entity* FactoryObject() const { return _factoryObject.Get(); }
    int UpdateCount() const { return _updateCount; }

private:
    EntityPool& PoolFor(int templateId);
    Entity& Root();

    Handle<Entity> _factoryObject;
    int _updateCount = 0;
    std::vector<std::unique_ptr<EntityPool>> _templateMapping;  // indexed by template id
    int _frameCount = 0;
};

}  // namespace vesk
