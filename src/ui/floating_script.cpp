#include "ui/floating_script.h"

#include <vector>

#include "platform/base/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace vesk {

::vesk::Curve FloatingScript::DefaultCurve() {
    // 0 → 1 → 0 → −1 → 0 over one unit, with tangents that make it close to a sine.
    constexpr float k = 6.2831853f * 0.5f;
    return ::vesk::Curve({{0.0f, 0.0f, k, k},
                          {0.25f, 1.0f, 0, 0},
                          {0.5f, 0.0f, -k, -k},
                          {0.75f, -1.0f, 0, 0},
                          {1.0f, 0.0f, k, k}},
                         CurveWrap::Loop, CurveWrap::Loop);
}

void FloatingScript::OnStart() {
    Curve.SetWrap(CurveWrap::Loop, CurveWrap::Loop);
    _randomPhaseDifference = Random::Engine().Value() * Speed;
    _initialLocalPos = GetEntity().GetTransform().LocalPosition();
    _elapsed = 0;
}

void FloatingScript::OnUpdate() {
    _elapsed += Time::DeltaTime();
    Transform& t = GetEntity().GetTransform();
    glm::vec3 p = t.LocalPosition();
    // Bobs around the height it was placed at, so a raised object stays raised.
    p.y = _initialLocalPos.y +
          Curve.Evaluate(_randomPhaseDifference + static_cast<float>(_elapsed) * Speed) * Magnitude;
    t.SetLocalPosition(p);
}

}  // namespace vesk
