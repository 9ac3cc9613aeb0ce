#pragma once
// Bobbing for decorative objects: the local height follows a looping curve, scaled by Magnitude,
// at Speed curve-seconds per second of game time, with a random phase so that neighbours drift
// apart. x and z stay where they were placed.
#include <glm/vec3.hpp>

#include "core/vesk_component.h"
#include "platform/base/curve.h"

namespace vesk {

class FloatingScript : public VeskComponent {
    VESK_COMPONENT(FloatingScript)
public:
    FloatingScript() = default;
    FloatingScript(const FloatingScript& o)
        : VeskComponent(o), Magnitude(o.Magnitude), Speed(o.Speed), Curve(o.Curve) {}

    float Magnitude = 1.0f;
    float Speed = 1.0f;
    /// One period of the motion over curve time 0..1 (a sine-like wave by default); it loops.
    ::vesk::Curve Curve = DefaultCurve();

    static ::vesk::Curve DefaultCurve();

    void OnStart() override;
    void OnUpdate() override;

    float RandomPhaseDifference() const { return _randomPhaseDifference; }

private:
    float _randomPhaseDifference = 0;
    glm::vec3 _initialLocalPos{0.0f};
    double _elapsed = 0;
};

}  // namespace vesk
