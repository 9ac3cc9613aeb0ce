#pragma once
// A scene: the live entities and the per-frame passes over their components. The template store
// holds a scene of its own that never runs, so templates get no lifecycle calls.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"

namespace vesk {

class Engine;

/// Maps the objects of a cloned tree to their copies.
class CloneMap {
public:
    void Add(const void* from, void* to) { _pairs.push_back({from, to}); }
    /// The counterpart of p in the clone, or nullptr when p is not in the source tree.
    void* Find(const void* p) const;
    template <class T>
    void Remap(T*& p) const {
        if (!p) return;
        if (void* q = Find(static_cast<const void*>(p))) p = static_cast<T*>(q);
    }
    template <class T>
    void Remap(Handle<T>& h) const {
        T* p = h.Get();
        Remap(p);
        h = Handle<T>(p);
    }
    void Sort();

private:
    struct Pair {
        const void* from;
        void* to;
    };
    std::vector<Pair> _pairs;
    bool _sorted = false;
};

/// Installs the function that remaps the reference fields a component declares in its field
/// table after a clone (set by the content module).
void SetCloneFieldRemapper(void (*fn)(Component&, const CloneMap&));

/// A per-scene service (physics world, render lists): made on first use by Scene::GetService and
/// destroyed with the scene, after its entities.
class SceneService {
public:
    virtual ~SceneService() = default;
};

class Scene {
public:
    Scene(std::string name, int buildIndex, bool running);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    /// False for the template store: its components get no lifecycle calls.
    bool Running() const { return _running; }

    Entity& CreateEntity(std::string name, Transform* parent = nullptr);
    /// Deep-copies `source` (from this scene or the template store) with all its children and
    /// components; references inside the source tree are remapped to the copy. OnCreate runs for
    /// every copied component (also when the copy is inactive), then OnEnable where active.
    Entity& Instantiate(const Entity& source, Transform* parent = nullptr);
    Entity& Instantiate(const Entity& source, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

    /// Destroys at the end of the frame; DestroyImmediate now (not from inside a component hook
    /// of the same entity).
    void Destroy(Entity& e) { e.Destroy(); }
    void DestroyImmediate(Entity& e);

    /// The first component of type T in creation order (active entities only unless asked).
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const Slot& s : _components)
            if (s.c && !s.c->_destroyed && (includeInactive || s.c->GetEntity().ActiveInHierarchy()))
                if (auto* p = dynamic_cast<T*>(s.c)) return p;
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const Slot& s : _components)
            if (s.c && !s.c->_destroyed && (includeInactive || s.c->GetEntity().ActiveInHierarchy()))
                if (auto* p = dynamic_cast<T*>(s.c)) out.push_back(p);
    }
    Entity* FindEntity(std::string_view name) const;
    int EntityCount() const { return static_cast<int>(_entities.size()); }
    const std::vector<std::unique_ptr<Entity>>& Entities() const { return _entities; }
    int ComponentCount() const;

    /// The scene's service of type T (derived from SceneService, constructible from Scene&),
    /// made on first use.
    template <class T>
    T& GetService() {
        if (T* existing = FindService<T>()) return *existing;
        _services.emplace_back(ServiceKey<T>(), std::make_unique<T>(*this));
        return static_cast<T&>(*_services.back().second);
    }
    /// The service if it was made, else nullptr.
    template <class T>
    T* FindService() const {
        for (auto& [k, svc] : _services)
            if (k == ServiceKey<T>()) return static_cast<T*>(svc.get());
        return nullptr;
    }

    // Frame passes (called by the engine).
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunAppPause(bool paused);
    /// Destroys what was marked; returns the number of entities destroyed.
    int FlushDestroyed();

    /// The engine-side name of the step running now (for error reports).
    static const char* CurrentStep();
    static const Component* CurrentComponent();
    /// Names the step running now outside component passes (routines, rendering, input).
    static void SetCurrentStep(const char* step, const Component* component = nullptr);

private:
    friend class Entity;
    friend class Engine;
    template <class T>
    static const void* ServiceKey() {
        static const char key = 0;  // one address per service type
        return &key;
    }
    struct Slot {
        Component* c;
        std::uint64_t order;
    };

    void RegisterComponent(Component& c);
    void QueueStart(Component& c);
    void DestroyEntityNow(Entity& e);
    void TearDown(Entity& e);
    /// `root` and its descendants, parents before children.
    static void CollectSubtree(Entity& root, std::vector<Entity*>& out);
    void Unlist(Component& c);
    /// Every slot list of the scene, in a fixed order (so two scenes' lists pair up by index).
    std::array<std::vector<Slot>*, 3 + kLateGroupCount> SlotLists();
    void CompactSlots();
    template <class F>
    void RunPass(std::vector<Slot>& list, const char* step, F&& call);
    Entity& DoInstantiate(const Entity& source, Transform* parent, const glm::vec3* position,
                          const glm::quat* rotation);
    Entity& CloneTree(const Entity& src, Transform* parent, CloneMap& map, std::vector<Component*>& made);
    /// Moves surviving root entities (and their subtrees) into `to`.
    void MoveSurvivorsTo(Scene& to);
    void DestroyAll();

    std::string _name;
    int _buildIndex;
    bool _running;
    std::vector<std::unique_ptr<Entity>> _entities;
    // Component lists in creation order. A destroyed component's slot is emptied at once (so a
    // pass that is running skips it) and removed when the frame's destruction is flushed.
    std::vector<Slot> _components;
    // The components whose type has a per-frame, fixed or late step, in creation order.
    std::vector<Slot> _updating;
    std::vector<Slot> _fixedUpdating;
    std::array<std::vector<Slot>, kLateGroupCount> _late;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startBatch;
    std::vector<Entity*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    bool _needsCompact = false;
    std::vector<std::pair<const void*, std::unique_ptr<SceneService>>> _services;
};

}  // namespace vesk
