#include "skills/effect_scaling.h"

#include "platform/scene/entity.h"

namespace vesk {

void EffectScaling::Init(Entity&) {}

void EffectScaling::SetScale(Entity& effect, float radius) {
    effect.GetTransform().SetLocalScale(glm::vec3(radius));
}

}  // namespace vesk
