#include "skills/telegraph_indicator.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/scene/time.h"

namespace vesk {

void TelegraphIndicator::Show(float duration) {
    _duration = duration;
    _elapsed = 0;
    GetEntity().SetActive(true);
    ApplyFill();
}

void TelegraphIndicator::Hide() {
    GetEntity().SetActive(false);
}

float TelegraphIndicator::Progress() const {
    return _duration > 0 ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
}

void TelegraphIndicator::OnUpdate() {
    _elapsed += Time::DeltaTime();
    ApplyFill();
}

void TelegraphIndicator::ApplyFill() {
    if (!Fill) return;
    const float s = MinFill + (1 - MinFill) * Progress();
    Fill->GetTransform().SetLocalScale(glm::vec3(s, 1, s));
}

}  // namespace vesk
