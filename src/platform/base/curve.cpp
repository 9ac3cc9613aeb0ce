/*
 * Evaluates keyed curves as cubic Hermite segments. The constructor and AddKey keep the keys
 * sorted by time, which the binary search in Evaluate depends on. Times outside the keys are first
 * folded back by the wrap mode of that side.
 */
#include "platform/base/curve.h"

#include <algorithm>
#include <cmath>

namespace vesk {

Curve::Curve(std::vector<CurveKey> keys, CurveWrap pre, CurveWrap post)
    : _keys(std::move(keys)), _pre(pre), _post(post) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time get slope 0 instead of a division by zero.
    float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float v) { return Curve({{0.0f, v, 0.0f, 0.0f}}); }

void Curve::AddKey(CurveKey k) {
    // A key with an equal time goes after the existing ones, matching the constructor's stable
    // sort.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), k.time,
                               [](float t, const CurveKey& key) { return t < key.time; });
    _keys.insert(it, k);
}

namespace {
float Wrap(float t, float start, float end, CurveWrap mode) {
    float len = end - start;
    if (len <= 0.0f) return start;
    switch (mode) {
        case CurveWrap::Clamp: return std::clamp(t, start, end);
        case CurveWrap::Loop: {
            float m = std::fmod(t - start, len);
            if (m < 0) m += len;
            return start + m;
        }
        case CurveWrap::PingPong: {
            // Folds over a there-and-back period: with keys from 0 to 2, t = 3 gives 4 - 3 = 1,
            // and t = -0.5 becomes 3.5 and then 0.5.
            float m = std::fmod(t - start, 2.0f * len);
            if (m < 0) m += 2.0f * len;
            return start + (m <= len ? m : 2.0f * len - m);
        }
    }
    return std::clamp(t, start, end);
}
}  // namespace

float Curve::Evaluate(float t) const {
    if (_keys.empty()) return 0.0f;
    if (_keys.size() == 1) return _keys[0].value;
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    if (t < start) t = Wrap(t, start, end, _pre);
    else if (t > end) t = Wrap(t, start, end, _post);
    // These returns leave t strictly between the first and last key, so the search below has a key
    // on both sides.
    if (t <= start) return _keys.front().value;
    if (t >= end) return _keys.back().value;

    auto it = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& k1 = *it;
    const CurveKey& k0 = *(it - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;  // stepped key
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. At s = 0.5 the
    // weights are 0.5, 0.125, 0.5 and -0.125.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace vesk
