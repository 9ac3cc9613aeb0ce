/*
 * Ties a graphic to the rectangle on its entity and supplies the default hit test and final
 * colour.
 */
#include "platform/ui/ui_graphic.h"

#include "platform/scene/entity.h"
#include "platform/ui/ui_rect.h"

namespace vesk {

void UiGraphic::OnCreate() {
    _rect = GetEntity().GetComponent<UiRect>();
    if (_rect) _rect->Link(this);
}

void UiGraphic::OnDestroy() {
    // Unlinks only while the rectangle still points here, so another graphic's link survives.
    if (_rect && _rect->Graphic() == this) _rect->Link(static_cast<UiGraphic*>(nullptr));
    _rect = nullptr;
}

bool UiGraphic::HitTest(const UiRect& rect, glm::vec2 screenPoint) const {
    return rect.ContainsScreenPoint(screenPoint);
}

glm::vec4 UiGraphic::FinalColor(float groupAlpha) const {
    glm::vec4 c = Color * Tint;
    c.a *= groupAlpha;
    return c;
}

}  // namespace vesk
