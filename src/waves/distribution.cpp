/*
 * Scales a curve by its mean, so that samples times their slices of t over 0 to 1 add up to about
 * 1.
 */
#include "waves/distribution.h"

namespace vesk {

// Only the curve's address is kept, so the curve must outlive this object.
Distribution::Distribution(const Curve& curve) : _animationCurve(&curve) {
    float sum = 0;
    for (int i = 0; i < 1000; ++i) sum += curve.Evaluate(static_cast<float>(i) * 0.001f);
    _sum = sum / 1000.0f;
}

float Distribution::SampleNormalizedSum(float t, float dt) const {
    if (!_animationCurve || _sum <= 0) return 0;
    return _animationCurve->Evaluate(t) * dt / _sum;
}

}  // namespace vesk
