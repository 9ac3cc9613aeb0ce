/*
 * Rescales a tree of particle systems from values recorded once, on the first Init or SetScale.
 */
#include "platform/fx/particle_scaler.h"

#include "platform/fx/particle_system.h"
#include "platform/scene/entity.h"

namespace vesk {

// The recorded systems belong to the source's tree; a copy records its own.
ParticleScaler::ParticleScaler(const ParticleScaler& o) : Component(o), ReferenceRadius(o.ReferenceRadius) {}

void ParticleScaler::Init() {
    if (_initialized) return;
    _initialized = true;
    std::vector<ParticleSystem*> systems;
    GetEntity().GetComponentsInChildren<ParticleSystem>(systems, true);
    for (ParticleSystem* s : systems)
        _bases.push_back(
            Base{s, s->SizeMin, s->SizeMax, s->SpeedMin, s->SpeedMax, s->ShapeRadius, s->Gravity});
}

// With ReferenceRadius 2, radius 3 gives k = 1.5 and an authored SizeMax of 0.5 becomes 0.75;
// radius 1 afterwards gives 0.25. A ReferenceRadius of zero or less makes the radius itself the
// factor. The systems recorded by Init must still exist.
void ParticleScaler::SetScale(float radius) {
    Init();
    const float k = ReferenceRadius > 0 ? radius / ReferenceRadius : radius;
    _scale = k;
    for (const Base& b : _bases) {
        ParticleSystem& s = *b.System;
        s.SizeMin = b.SizeMin * k;
        s.SizeMax = b.SizeMax * k;
        s.SpeedMin = b.SpeedMin * k;
        s.SpeedMax = b.SpeedMax * k;
        s.ShapeRadius = b.ShapeRadius * k;
        s.Gravity = b.Gravity * k;
    }
}

}  // namespace vesk
