/*
 * Keeps an entity's active state, layer and components consistent with its place in the transform
 * tree. SetActive and OnParentChanged both feed RefreshActive, which walks down the subtree and
 * lets UpdateComponentStates call the enable and disable hooks. Destruction is only queued on the
 * scene.
 */
#include "platform/scene/entity.h"

#include <algorithm>

#include "platform/scene/routines.h"
#include "platform/scene/scene.h"

namespace vesk {

Entity::Entity(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

Entity::~Entity() = default;

void Entity::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform.Parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) changes
    // only the entity's own flag and no hook runs.
    RefreshActive(parent ? parent->GetEntity().ActiveInHierarchy() : true);
}

void Entity::RefreshActive(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // The children depend only on this combined state, so an unchanged result ends the walk here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    UpdateComponentStates();
    for (int i = 0; i < _transform.ChildCount(); ++i) _transform.GetChild(i)->GetEntity().RefreshActive(now);
}

void Entity::OnParentChanged() {
    Transform* parent = _transform.Parent();
    RefreshActive(parent ? parent->GetEntity().ActiveInHierarchy() : true);
}

void Entity::UpdateComponentStates() {
    // Index loop: a hook may add components to this entity.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->_created || c->_destroyed) continue;
        const bool should = _activeInHierarchy && c->_enabled && _scene->Running();
        if (should == c->_activeAndEnabled) continue;
        // Stored before the hook, so a nested pass started by the hook does not call it again.
        c->_activeAndEnabled = should;
        if (should) {
            c->OnEnable();
            // OnEnable may have switched the component off again, in which case no start is
            // queued.
            if (c->_activeAndEnabled) _scene->QueueStart(*c);
        } else {
            Routines::StopAll(*c);
            c->OnDisable();
        }
    }
}

void Entity::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeError("layer");
    if (layer != _layer) ++s_layerChanges;
    _layer = layer;
}

void Entity::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (int i = 0; i < _transform.ChildCount(); ++i)
        _transform.GetChild(i)->GetEntity().SetLayerRecursively(layer);
}

Component& Entity::AddComponent(std::unique_ptr<Component> c, bool runCreate) {
    Component& ref = *c;
    Attach(std::move(c), runCreate);
    return ref;
}

void Entity::Attach(std::unique_ptr<Component> c, bool runCreate) {
    Component* raw = c.get();
    raw->_entity = this;
    _components.push_back(std::move(c));
    ++s_componentsAdded;
    // The component is owned, listed and registered before OnCreate, so the hook can already look
    // it up on its entity.
    _scene->RegisterComponent(*raw);
    if (runCreate && _scene->Running()) {
        raw->_created = true;
        raw->OnCreate();
        UpdateComponentStates();
    }
}

void Entity::DestroyComponent(Component& c) {
    if (c._entity != this || c._destroyed) return;
    _scene->_componentDestroyQueue.push_back(&c);
}

void Entity::MarkSurviveSceneChange() {
    // Only a root survives on its own; a child goes with its root.
    Transform& root = _transform.Root();
    root.GetEntity()._survive = true;
}

void Entity::Destroy() {
    if (_destroyRequested) return;
    // The flag keeps the entity from being queued twice and makes IsDestroyed() true at once.
    _destroyRequested = true;
    _scene->_destroyQueue.push_back(this);
}

}  // namespace vesk
