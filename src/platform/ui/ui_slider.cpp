/*
 * Maps a value in 0..1 to anchors, and a pointer position back to a value. A press or drag only
 * changes the value; the rectangles follow when the next layout pass calls OnLayout, which must
 * run before the children are laid out.
 */
#include "platform/ui/ui_slider.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/ui_rect.h"

namespace vesk {
namespace {
/// 0: the value runs along x, 1: along y.
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
/// The value grows towards the left or the bottom.
bool IsReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

UiSlider::UiSlider(const UiSlider& o)
    : UiSelectable(o),
      FillRect(o.FillRect),
      HandleRect(o.HandleRect),
      Direction(o.Direction),
      _value(o._value) {}

void UiSlider::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Dragging on past an end clamps to the same value again, so listeners are not called
    // repeatedly.
    if (v == _value) return;
    _value = v;
    OnValueChanged.Invoke(_value);
}

void UiSlider::SetValueWithoutNotify(float v) {
    _value = std::clamp(v, 0.0f, 1.0f);
}

void UiSlider::RemapReferences(const CloneMap& map) {
    UiSelectable::RemapReferences(map);
    map.Remap(FillRect);
    map.Remap(HandleRect);
}

// With value 0.3, LeftToRight fills anchors 0 to 0.3 and RightToLeft fills 0.7 to 1, with the
// handle at 0.7.
void UiSlider::OnLayout() {
    const int axis = AxisOf(Direction);
    const bool reversed = IsReversed(Direction);
    if (FillRect) {
        FillRect->AnchorMin = {0, 0};
        FillRect->AnchorMax = {1, 1};
        if (reversed)
            FillRect->AnchorMin[axis] = 1.0f - _value;
        else
            FillRect->AnchorMax[axis] = _value;
    }
    if (HandleRect) {
        const float at = reversed ? 1.0f - _value : _value;
        HandleRect->AnchorMin[axis] = HandleRect->AnchorMax[axis] = at;
        HandleRect->AnchorMin[1 - axis] = 0.0f;
        HandleRect->AnchorMax[1 - axis] = 1.0f;
    }
}

void UiSlider::FollowPointer(const UiPointerEvent& e) {
    UiRect* r = Rect();
    if (!r || !IsInteractable()) return;
    const glm::vec2 local = r->ScreenToLocalPoint(e.Position);
    const glm::vec2 size = r->Size();
    const int axis = AxisOf(Direction);
    const bool reversed = IsReversed(Direction);
    // A collapsed rectangle has no usable position and would divide by zero below.
    if (size[axis] <= 0) return;
    // With a left edge of 20, width 200 and local x 70, t is 0.25, or 0.75 when reversed. SetValue
    // clamps positions outside.
    float t = (local[axis] - r->RectMin()[axis]) / size[axis];
    if (reversed) t = 1.0f - t;
    SetValue(t);
}

}  // namespace vesk
