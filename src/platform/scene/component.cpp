/*
 * Reaches transform and scene through the owning entity, and reports changes of the enabled flag
 * to it.
 */
#include "platform/scene/component.h"

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {

Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _entity->GetTransform(); }
Scene& Component::GetScene() const { return _entity->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an entity only the flag is stored.
    if (_entity) _entity->UpdateComponentStates();
}

}  // namespace vesk
