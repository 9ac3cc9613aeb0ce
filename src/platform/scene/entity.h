#pragma once
// An entity: a name, an active flag, a layer, a transform and components. Entities never move in
// memory while they exist. Create them through a Scene (or the template store).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace vesk {

class Scene;

class Entity : public Object {
public:
    Entity(Scene& scene, std::string name);
    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activation runs OnEnable / OnDisable of the components whose state changes, in the subtree.
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    /// Adds a component; OnCreate runs at once, OnEnable too when the entity is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), true);
        return ref;
    }
    /// Adds an already made component (used by content loading and cloning).
    Component& AddComponent(std::unique_ptr<Component> c, bool runCreate = true);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (T* p = As<T>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (T* p = As<T>(c.get())) out.push_back(p);
    }
    /// This entity first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || _activeInHierarchy)
            if (T* p = GetComponent<T>()) return p;
        for (int i = 0; i < _transform.ChildCount(); ++i)
            if (T* p = _transform.GetChild(i)->GetEntity().GetComponentInChildren<T>(includeInactive))
                return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (includeInactive || _activeInHierarchy) GetComponents<T>(out);
        for (int i = 0; i < _transform.ChildCount(); ++i)
            _transform.GetChild(i)->GetEntity().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (T* p = t->GetEntity().GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// Layer changes of any entity so far: while this is unchanged no entity changed layer
    /// (physics looks at its objects' layers only after one).
    static std::uint32_t LayerChanges() { return s_layerChanges; }
    /// Components added to any entity so far: what was learnt of an entity's components stays
    /// true while this is unchanged (services cache which entities listen to what).
    static std::uint32_t ComponentsAdded() { return s_componentsAdded; }

    /// Destroys one component at the end of the frame.
    void DestroyComponent(Component& c);

    /// Marks this root entity to survive scene changes (it moves to the next scene).
    void MarkSurviveSceneChange();
    bool SurvivesSceneChange() const { return _survive; }

    /// Destroyed at the end of the frame (children with it).
    void Destroy();
    bool IsDestroyed() const { return _destroyRequested; }

    /// The id of the template this entity was cloned from, or -1.
    int TemplateId() const { return _templateId; }
    void SetTemplateId(int id) { _templateId = id; }

private:
    /// A component of a final type is that type exactly: its type key says so without a cast
    /// (the common lookups, of a concrete script, run this in hot loops such as area queries).
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && requires { T::StaticTypeKey(); })
            return c->TypeKey() == T::StaticTypeKey() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    friend class Scene;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> c, bool runCreate);
    void OnParentChanged();
    void RefreshActive(bool parentActive);
    void UpdateComponentStates();

    Scene* _scene;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    static inline std::uint32_t s_componentsAdded = 0;
    static inline std::uint32_t s_layerChanges = 0;
    int _layer = 0;
    int _templateId = -1;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _survive = false;
    bool _destroyRequested = false;
};

}  // namespace vesk
