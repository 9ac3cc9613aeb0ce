#pragma once
// Designer curves: keyed values with cubic Hermite interpolation between keys and a wrap mode before
// the first and after the last key. Stored in content as
//   {"keys": [[time, value, inTangent, outTangent], ...], "pre": "clamp", "post": "loop"}
#include <vector>

namespace vesk {

enum class CurveWrap : int { Clamp = 0, Loop = 1, PingPong = 2 };

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys, CurveWrap pre = CurveWrap::Clamp, CurveWrap post = CurveWrap::Clamp);

    /// A straight line through (t0, v0) and (t1, v1), clamped outside.
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float v);

    /// Value at time t. An empty curve gives 0; a single key gives its value everywhere.
    float Evaluate(float t) const;

    const std::vector<CurveKey>& Keys() const { return _keys; }
    CurveWrap PreWrap() const { return _pre; }
    CurveWrap PostWrap() const { return _post; }
    void SetWrap(CurveWrap pre, CurveWrap post) {
        _pre = pre;
        _post = post;
    }
    /// Keys must be in ascending time; AddKey keeps them sorted.
    void AddKey(CurveKey k);

private:
    std::vector<CurveKey> _keys;
    CurveWrap _pre = CurveWrap::Clamp;
    CurveWrap _post = CurveWrap::Clamp;
};

}  // namespace vesk
