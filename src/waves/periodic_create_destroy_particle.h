#pragma once
// Load test of an effect pool: each frame SpawnPerFrame effects start at random points of a disc
// around the origin and go back to their pool by themselves when they finish. Test scenes only.
#include "core/vesk_component.h"

namespace vesk {

class PeriodicCreateDestroyParticle : public VeskComponent {
    VESK_COMPONENT(PeriodicCreateDestroyParticle)
public:
    int SpawnPerFrame = 10;
    /// Effect template id (-1: nothing is made).
    int ParticleSystem = -1;
    float SpawnRadius = 10;

    void OnUpdate() override;
};

}  // namespace vesk
