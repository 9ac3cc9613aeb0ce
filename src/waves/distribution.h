#pragma once
// A wave's spawn-rate curve normalised over the wave: sampled over a slice of the wave's time it
// gives the share of the wave's enemies that belong to that slice.
#include "platform/base/curve.h"

namespace vesk {

class Distribution {
public:
    Distribution() = default;
    /// _sum is the curve's mean over [0, 1), from 1000 samples at 0, 0.001, ..., 0.999.
    explicit Distribution(const Curve& curve);

    /// The curve at `t` times `dt` over the mean. A curve that is 0 everywhere spawns nothing
    /// (instead of dividing by zero).
    float SampleNormalizedSum(float t, float dt) const;
    float Sum() const { return _sum; }

private:
    float _sum = 0;
    const Curve* _animationCurve = nullptr;
};

}  // namespace vesk
