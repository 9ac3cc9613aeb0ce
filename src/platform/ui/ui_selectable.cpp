/*
 * Keeps a widget's press state, shows it as a tint and passes pointer events on. The press
 * handlers settle state and tint first, then invoke the public callbacks; the derived widget's
 * hook runs last. OnCreate links widget and rectangle, which supplies the group state and the
 * fallback graphic.
 */
#include "platform/ui/ui_selectable.h"

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"

namespace vesk {

// Copies settings only. Listeners, rectangle link and press state start empty, so a copy made
// mid-press is not stuck down.
UiSelectable::UiSelectable(const UiSelectable& o)
    : Component(o),
      Interactable(o.Interactable),
      TargetGraphic(o.TargetGraphic),
      NormalTint(o.NormalTint),
      PressedTint(o.PressedTint),
      DisabledTint(o.DisabledTint) {}

void UiSelectable::OnCreate() {
    _rect = GetEntity().GetComponent<UiRect>();
    if (_rect) _rect->Link(this);
}

void UiSelectable::OnDestroy() {
    // Another selectable may have linked itself to this rectangle since; its link must survive.
    if (_rect && _rect->Selectable() == this) _rect->Link(static_cast<UiSelectable*>(nullptr));
    _rect = nullptr;
}

void UiSelectable::OnDisable() {
    _pressCount = 0;
    _pointerInside = false;
}

void UiSelectable::RemapReferences(const CloneMap& map) {
    map.Remap(TargetGraphic);
}

bool UiSelectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && (!_rect || _rect->GroupInteractable());
}

void UiSelectable::ApplyLook() {
    UiGraphic* g = TargetGraphic ? TargetGraphic : (_rect ? _rect->Graphic() : nullptr);
    if (!g) return;
    g->Tint = !IsInteractable() ? DisabledTint : IsPressed() ? PressedTint : NormalTint;
}

void UiSelectable::HandlePointerDown(const UiPointerEvent& e) {
    ++_pressCount;
    _pointerInside = true;
    ApplyLook();
    OnPointerDown.Invoke(e);
    PointerDown(e);
}

void UiSelectable::HandlePointerUp(const UiPointerEvent& e, bool releasedOverThis, bool wasDrag) {
    // OnDisable may have zeroed the count during a hold, so a late release must not take it below
    // zero.
    if (_pressCount > 0) --_pressCount;
    if (_pressCount == 0) _pointerInside = false;
    ApplyLook();
    OnPointerUp.Invoke(e);
    // With the default WantsDrag() a release over the widget clicks even after a drag.
    if (releasedOverThis && IsInteractable() && !(wasDrag && WantsDrag())) Click(e);
}

void UiSelectable::HandleBeginDrag(const UiPointerEvent& e) {
    OnBeginDrag.Invoke(e);
    BeginDrag(e);
}

void UiSelectable::HandleDrag(const UiPointerEvent& e) {
    OnDrag.Invoke(e);
    Drag(e);
}

void UiSelectable::HandleEndDrag(const UiPointerEvent& e) {
    OnEndDrag.Invoke(e);
    EndDrag(e);
}

}  // namespace vesk
