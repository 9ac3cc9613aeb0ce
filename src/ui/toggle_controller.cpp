/*
 * Slides a knob between two ends measured from the laid-out track and swaps the track's picture.
 * Switching only raises a flag; OnLateUpdate then calls Toggle each frame until the progress
 * passes 1. Until then isOn still holds the state being left.
 */
#include "ui/toggle_controller.h"

#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace vesk {

void ToggleController::OnStart() {
    // Measured late in the first frame, once the layout has sized the track and the knob.
    _setUp = false;
}

void ToggleController::SetupToggle() {
    ShowBackground(isOn);
    if (!toggle || !handle) {
        _setUp = true;
        return;
    }
    // Headless frames lay out only on demand; before a canvas exists there is nothing to measure.
    UiSystem::Of(GetScene()).UpdateLayout();
    // Returning with _setUp still false makes the next late update measure again.
    if (handle->Size().x <= 0 || toggle->Size().x <= 0) return;
    _setUp = true;
    handleSize = handle->Size().x;
    // The knob stops a tenth of its width short of the edge: a track of 200 and a knob of 80 give
    // 100 - 40 - 8 = 52, so the ends are 52 and -52.
    const float w = toggle->Size().x * 0.5f - handleSize * 0.5f - handleSize * 0.1f;
    onPosX = w;
    offPosX = -w;
    PlaceHandle(isOn ? onPosX : offPosX);
}

void ToggleController::Switching() {
    if (switching) return;
    if (!_setUp) SetupToggle();
    switching = true;
}

void ToggleController::Toggle(bool toggleStatus) {
    ShowBackground(!toggleStatus);
    t += speed * Time::UnscaledDeltaTime();
    const float from = toggleStatus ? onPosX : offPosX;
    const float to = toggleStatus ? offPosX : onPosX;
    // Capped so that a long frame cannot carry the knob past its end.
    const float k = t < 1.0f ? t : 1.0f;
    PlaceHandle(from + (to - from) * k);
    if (t > 1.0f) {
        switching = false;
        t = 0;
        isOn = !toggleStatus;
    }
}

void ToggleController::OnLateUpdate() {
    if (!_setUp) SetupToggle();
    if (switching) Toggle(isOn);
}

void ToggleController::ShowBackground(bool on) {
    if (toggleBgImage) toggleBgImage->Image = on ? toggleOnBGImage : toggleOffBGImage;
}

void ToggleController::PlaceHandle(float x) {
    if (handle) handle->AnchoredPosition = {x, 0.0f};
}

void ToggleController::RemapReferences(const CloneMap& map) {
    VeskComponent::RemapReferences(map);
    map.Remap(toggleBgImage);
    map.Remap(toggle);
    map.Remap(handle);
}

void ToggleButton::RemapReferences(const CloneMap& map) {
    UiSelectable::RemapReferences(map);
    map.Remap(toggle);
}

}  // namespace vesk
