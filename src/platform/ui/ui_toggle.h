#pragma once
// A toggle: a click flips it; a sideways drag sets it on (to the right) or off (to the left).
#include "platform/base/callback_list.h"
#include "platform/ui/ui_selectable.h"

namespace vesk {

class UiToggle : public UiSelectable {
    VESK_COMPONENT(UiToggle)
public:
    UiToggle() = default;
    UiToggle(const UiToggle& o);

    /// Shown while the toggle is on (its entity is activated and deactivated).
    UiGraphic* Checkmark = nullptr;
    /// Horizontal drag distance, in canvas units, that switches the toggle.
    float DragDistance = 20.0f;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    CallbackList<bool> OnValueChanged;

    bool WantsDrag() const override { return true; }
    void OnLayout() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Click(const UiPointerEvent&) override { SetIsOn(!_isOn); }
    void EndDrag(const UiPointerEvent& e) override;

private:
    bool _isOn = false;
};

}  // namespace vesk
