/*
 * Keeps a light listed in the render world of the scene it is active in, through enable, disable
 * and scene moves.
 */
#include "platform/render/light.h"

#include "platform/render/render_world.h"
#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace vesk {

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    RenderWorld::Of(GetScene()).Add(this);
}
void Light::OnDisable() {
    if (RenderWorld* w = GetScene().FindService<RenderWorld>()) w->Remove(this);
}

void Light::OnSceneChanged(Scene& previous) {
    // GetScene() already gives the new scene here, so the old entry is reachable only through
    // `previous`.
    if (RenderWorld* w = previous.FindService<RenderWorld>()) w->Remove(this);
    RenderWorld::Of(GetScene()).Add(this);
}

}  // namespace vesk
