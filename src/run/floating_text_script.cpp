/*
 * Animates one pooled text. Init sets text, colour and target scale and restarts both clocks;
 * OnLateUpdate then writes the transform from those values, and UpdatePosition shifts the anchor
 * in between. The scale left by one Init feeds the next, which is how repeated hits build up.
 */
#include "run/floating_text_script.h"

#include <algorithm>

#include "core/math_utils.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/world_text.h"

namespace vesk {

FloatingTextScript::FloatingTextScript()
    : MovementAnim(Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f)),
      // A pop: larger at the hit, settling at the number's scale.
      ScaleOnHitAnim(Curve::Linear(0.0f, 1.4f, 1.0f, 1.0f)) {}

void FloatingTextScript::OnInit() {
    _textMesh = GetEntity().GetComponentInChildren<WorldText>(true);
    _startPos = GetTransform().Position();
    _time = 0;
    // Cancels the first damage hit's multiplication, so that hit shows at scale 1: with the
    // default, 1 / 1.2 * 1.2.
    _currentScale = 1.0f / ScalePerHit;
}

void FloatingTextScript::Init(const glm::vec3& pos, std::string_view text, bool damage) {
    _time = 0;
    GetTransform().SetPosition(pos);
    _startPos = pos;
    if (_textMesh) _textMesh->SetText(text);
    _scaleAnimTime = 0;
    // The previous scale mapped from [1, MaxScale] to [0, 1].
    const float k = MaxScale != 1.0f ? (_currentScale - 1.0f) / (MaxScale - 1.0f) : 1.0f;
    // With the defaults, successive hits give scales 1, 1.2, 1.44 and colour weights 0, 0, 0.2,
    // since the colour follows the scale before this hit. MaxScale must be at least 1 for the
    // clamp's bounds to hold.
    if (damage) {
        _currentScale = std::clamp(_currentScale * ScalePerHit, 1.0f, MaxScale);
        _currentColor = MathUtils::Lerp(startColor, maxColor, std::clamp(k, 0.0f, 1.0f));
    } else {
        _currentScale = 1.5f;
        _currentColor = hpColor;
    }
    if (_textMesh) _textMesh->Color = _currentColor;
}

void FloatingTextScript::RemapReferences(const CloneMap& map) {
    map.Remap(_textMesh);
}

void FloatingTextScript::UpdatePosition(const glm::vec3& position) {
    _startPos = position;
}

void FloatingTextScript::OnLateUpdate() {
    const float dt = Time::DeltaTime();
    _time += dt;
    _scaleAnimTime += dt;
    const float p = MovementAnimDuration > 0 ? std::clamp(_time / MovementAnimDuration, 0.0f, 1.0f) : 1.0f;
    // Once the rise is over the transform stays as last written, so a moved anchor has no effect
    // until Init runs again.
    if (p >= 1.0f) return;
    Transform& t = GetTransform();
    const float anim = ScaleAnimDuration > 0 ? std::min(1.0f, _scaleAnimTime / ScaleAnimDuration) : 1.0f;
    t.SetLocalScale(glm::vec3(_currentScale * ScaleOnHitAnim.Evaluate(anim)));
    const glm::vec3 move = IsMovementLocal ? t.TransformDirection(MovementVector3) : MovementVector3;
    // Rebuilt from the anchor rather than accumulated, so the text follows a moving character
    // while it rises.
    t.SetPosition(_startPos + move * p);
    if (const Camera* cam = Camera::Main())
        t.SetRotation(Transform::LookRotation(cam->GetTransform().Forward()));
}

}  // namespace vesk
