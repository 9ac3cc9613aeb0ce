#pragma once
// A slider with a value in 0..1: places its fill and handle rectangles, and follows a drag when
// interactable. Bars that only show a value are sliders that are not interactable.
#include "platform/base/callback_list.h"
#include "platform/ui/ui_selectable.h"

namespace vesk {

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class UiSlider : public UiSelectable {
    VESK_COMPONENT(UiSlider)
public:
    UiSlider() = default;
    UiSlider(const UiSlider& o);

    /// Stretched from the start edge to the value (anchors are set by the slider).
    UiRect* FillRect = nullptr;
    /// Anchored at the value.
    UiRect* HandleRect = nullptr;
    SliderDirection Direction = SliderDirection::LeftToRight;

    float Value() const { return _value; }
    /// Clamps to 0..1; listeners hear a change.
    void SetValue(float v);
    /// Sets the value without telling the listeners.
    void SetValueWithoutNotify(float v);
    CallbackList<float> OnValueChanged;

    bool WantsDrag() const override { return true; }
    void OnLayout() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void PointerDown(const UiPointerEvent& e) override { FollowPointer(e); }
    void Drag(const UiPointerEvent& e) override { FollowPointer(e); }

private:
    void FollowPointer(const UiPointerEvent& e);
    float _value = 0.0f;
};

}  // namespace vesk
