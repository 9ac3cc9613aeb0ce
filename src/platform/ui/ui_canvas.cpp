/*
 * Registers a canvas with its scene's interface system while it is enabled, and derives its scale
 * as the geometric mean of the width and height ratios.
 */
#include "platform/ui/ui_canvas.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_system.h"

namespace vesk {

float UiCanvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // A 2160 × 1920 screen against 1080 × 1920 gives √(2 · 1) ≈ 1.41.
    return std::sqrt((screen.x / reference.x) * (screen.y / reference.y));
}

void UiCanvas::OnEnable() {
    UiSystem::Of(GetScene()).AddCanvas(*this);
}

void UiCanvas::OnDisable() {
    if (auto* ui = GetScene().FindService<UiSystem>()) ui->RemoveCanvas(*this);
}

void UiCanvas::OnStart() {
    if (!GetScene().FindComponent<UiEventSystem>(true))
        GetScene().CreateEntity("UiEventSystem").AddComponent<UiEventSystem>();
}

}  // namespace vesk
