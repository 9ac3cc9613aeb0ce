/*
 * Keeps an on/off state that clicks and sideways drags change through SetIsOn, which notifies
 * subscribers only on a real change. The checkmark is not touched there; it follows at the next
 * OnLayout.
 */
#include "platform/ui/ui_toggle.h"

#include "platform/scene/scene.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"

namespace vesk {

// Subscribers of OnValueChanged are not copied; Checkmark keeps the source's pointer until
// RemapReferences.
UiToggle::UiToggle(const UiToggle& o)
    : UiSelectable(o), Checkmark(o.Checkmark), DragDistance(o.DragDistance), _isOn(o._isOn) {}

void UiToggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    OnValueChanged.Invoke(_isOn);
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
}

void UiToggle::RemapReferences(const CloneMap& map) {
    UiSelectable::RemapReferences(map);
    map.Remap(Checkmark);
}

void UiToggle::OnLayout() {
    if (Checkmark && Checkmark->Enabled() != _isOn) Checkmark->SetEnabled(_isOn);
}

void UiToggle::EndDrag(const UiPointerEvent& e) {
    if (!IsInteractable()) return;
    const float scale = Rect() ? Rect()->CanvasScale() : 1.0f;
    // At canvas scale 2, a 50 pixel drag counts as 25 units.
    const float dx = (e.Position.x - e.PressPosition.x) / scale;
    if (dx >= DragDistance)
        SetIsOn(true);
    else if (dx <= -DragDistance)
        SetIsOn(false);
}

}  // namespace vesk
