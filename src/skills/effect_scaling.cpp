/*
 * Both calls look the scaler up anew, so nothing is remembered per effect.
 */
#include "skills/effect_scaling.h"

#include "platform/fx/particle_scaler.h"
#include "platform/scene/entity.h"

namespace vesk {

void EffectScaling::Init(Entity& effect) {
    if (ParticleScaler* scaler = effect.GetComponentInChildren<ParticleScaler>(true)) scaler->Init();
}

void EffectScaling::SetScale(Entity& effect, float radius) {
    if (ParticleScaler* scaler = effect.GetComponentInChildren<ParticleScaler>(true)) {
        scaler->SetScale(radius);
        return;
    }
    // Overwrites the scale instead of multiplying it, so repeated calls with new radii do not
    // compound.
    effect.GetTransform().SetLocalScale(glm::vec3(radius));
}

}  // namespace vesk
