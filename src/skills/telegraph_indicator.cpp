/*
 * Runs a warning disc that grows with elapsed time, and keeps a static list of the enabled
 * indicators. Show restarts the clock and activates the entity; OnUpdate then advances the fill,
 * and disabling or destroying removes the entry.
 */
#include "skills/telegraph_indicator.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/scene/time.h"

namespace vesk {

void TelegraphIndicator::Show(float duration) {
    _duration = duration;
    _elapsed = 0;
    GetEntity().SetActive(true);
    // Applied at once so a reused indicator does not show its previous size until the next update.
    ApplyFill();
}

void TelegraphIndicator::Hide() {
    GetEntity().SetActive(false);
}

float TelegraphIndicator::Progress() const {
    return _duration > 0 ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
}

float TelegraphIndicator::Radius() const {
    return GetTransform().LossyScale().x;
}

void TelegraphIndicator::OnEnable() {
    if (_listed) return;
    _active.Init(64);  // room for every warning of a boss fight, made once
    _active.Add(this);
    _listed = true;
}

void TelegraphIndicator::OnDisable() {
    Forget();
}

void TelegraphIndicator::OnDestroy() {
    Forget();
}

void TelegraphIndicator::Forget() {
    // Disabling and destroying can both arrive here; the flag makes the second call harmless.
    if (!_listed) return;
    for (int i = 0; i < _active.Count(); ++i)
        if (_active[i] == this) {
            _active.MoveLastToIndexAndPopBack(i);
            break;
        }
    _listed = false;
}

void TelegraphIndicator::OnUpdate() {
    _elapsed += Time::DeltaTime();
    ApplyFill();
}

void TelegraphIndicator::ApplyFill() {
    if (!Fill) return;
    // With MinFill 0.1 and half the time gone, the scale is 0.1 + 0.9 x 0.5 = 0.55.
    const float s = MinFill + (1 - MinFill) * Progress();
    Fill->GetTransform().SetLocalScale(glm::vec3(s, 1, s));
}

}  // namespace vesk
