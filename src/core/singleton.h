#pragma once
// The base of scene components that exist once: Instance() finds the active scene's component of
// type T, or makes an entity "<T> (Singleton)" with one, and keeps that entity across scene
// changes. The instance is held by a checked handle, so a destroyed one is found or made afresh.
#include <string>

#include "core/vesk_component.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {

template <class T>
class Singleton : public VeskComponent {
public:
    static T& Instance() {
        if (T* live = _instance.Get()) return *live;
        Scene& scene = Engine::Current().ActiveScene();
        T* found = scene.template FindComponent<T>();
        if (!found) {
            Entity& e = scene.CreateEntity(std::string(T::StaticTypeName()) + " (Singleton)");
            found = &e.template AddComponent<T>();
        }
        found->GetEntity().MarkSurviveSceneChange();
        _instance = Handle<T>(found);
        return *found;
    }
    /// The instance if one is held and still exists; never makes one.
    static T* Existing() { return _instance.Get(); }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;

private:
    static inline Handle<T> _instance;
};

}  // namespace vesk
