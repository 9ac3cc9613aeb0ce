/*
 * Instantiates SpawnPerFrame copies of a particle template each frame at random points on a ground
 * disc around the origin, or none while the template index is negative.
 */
#include "waves/periodic_create_destroy_particle.h"

#include "platform/base/random.h"
#include "run/entity_factory.h"

namespace vesk {

void PeriodicCreateDestroyParticle::OnUpdate() {
    if (ParticleSystem < 0) return;
    for (int i = 0; i < SpawnPerFrame; ++i) {
        const glm::vec2 p = Random::Engine().InsideUnitCircle() * SpawnRadius;
        EntityFactory::Instance().Instantiate(ParticleSystem, glm::vec3(p.x, 0, p.y), glm::quat(1, 0, 0, 0),
                                              true);
    }
}

}  // namespace vesk
