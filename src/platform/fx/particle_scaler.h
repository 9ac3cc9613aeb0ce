#pragma once
// Scales an effect to a radius: Init records the authored sizes, speeds, shape radii and gravity of
// every particle system in the entity's tree; SetScale(radius) sets them to the authored values
// times radius / ReferenceRadius. Calling either again (a pooled effect reused) starts from the
// recorded values, so scales never compound.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace vesk {

class ParticleSystem;

class ParticleScaler final : public Component {
    VESK_COMPONENT(ParticleScaler)
public:
    ParticleScaler() = default;
    ParticleScaler(const ParticleScaler& other);

    /// The radius the effect is authored for.
    float ReferenceRadius = 1.0f;

    void Init();
    void SetScale(float radius);
    float CurrentScale() const { return _scale; }

private:
    struct Base {
        ParticleSystem* System;
        float SizeMin, SizeMax, SpeedMin, SpeedMax, ShapeRadius;
        glm::vec3 Gravity;
    };
    std::vector<Base> _bases;
    bool _initialized = false;
    float _scale = 1.0f;
};

}  // namespace vesk
