/*
 * Turns a press and drag into a direction vector and moves the ring and knob to match. Refresh
 * does the work at most once per frame, whether the component's update or a caller of Direction
 * comes first. It follows the pointer that holds the stick, or looks for a new press to take, then
 * derives both the direction and the knob's place from the offset to the press point.
 */
#include "platform/ui/floating_stick.h"

#include <glm/geometric.hpp>

#include "platform/input/input.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace vesk {

// With radius 100 and dead zone 0.15, an offset of (30, 40) has length 0.5 and gives (0.3, 0.4).
// Values beyond the dead zone are not rescaled, so the length starts at 0.15 there.
glm::vec2 FloatingStick::DirectionFor(glm::vec2 offset, float radius, float deadZone) {
    if (radius <= 0.0f) return {0.0f, 0.0f};
    const glm::vec2 v = offset / radius;
    const float len = glm::length(v);
    if (len < deadZone || len == 0.0f) return {0.0f, 0.0f};
    return len > 1.0f ? v / len : v;
}

void FloatingStick::OnCreate() {
    if (Background) Background->GetEntity().SetActive(false);
}

void FloatingStick::OnStart() {
    // Direction may have been asked for before this runs, so a stick that is already held keeps
    // its ring visible.
    if (!_held && Background) Background->GetEntity().SetActive(false);
}

void FloatingStick::OnDisable() {
    Release();
}

void FloatingStick::RemapReferences(const CloneMap& map) {
    map.Remap(Background);
    map.Remap(Handle);
}

float FloatingStick::RadiusInCanvas() const {
    if (Radius > 0.0f) return Radius;
    if (Background) return Background->SizeDelta.x * 0.5f;
    return 100.0f;
}

glm::vec2 FloatingStick::Direction() {
    Refresh();
    return _direction;
}

void FloatingStick::Release() {
    _held = false;
    _direction = {0.0f, 0.0f};
    if (Background) Background->GetEntity().SetActive(false);
}

void FloatingStick::Refresh() {
    if (_frame == Time::FrameCount()) return;
    _frame = Time::FrameCount();
    if (!IsActiveAndEnabled()) return;
    const Input& in = Input::Current();
    UiSystem& ui = UiSystem::Of(GetScene());
    UiRect* area = GetEntity().GetComponent<UiRect>();
    const float scale = area ? area->CanvasScale() : 1.0f;

    // Where the held pointer is now, or that it was let go.
    bool down = false;
    glm::vec2 pos{0.0f};
    if (_held) {
        // A touch that has vanished from the list leaves down false and so counts as released,
        // just like one that ended.
        if (_pointerId >= 0) {
            for (int i = 0; i < in.TouchCount(); ++i)
                if (in.GetTouch(i).id == _pointerId) {
                    down = in.GetTouch(i).phase != TouchPhase::Ended;
                    pos = in.GetTouch(i).position;
                }
        } else {
            down = in.GetPointer(0);
            pos = in.PointerPosition();
        }
        if (!down) Release();
    }
    // Tested again rather than in an else branch, so a new press can take the stick in the frame
    // the old one ended.
    if (!_held) {
        // A new press inside the area that no other widget takes.
        auto accept = [&](glm::vec2 p) {
            if (area && area->LaidOut() && !area->ContainsScreenPoint(p)) return false;
            // The stick's own graphics (a transparent area image, say) do not count as other widgets.
            for (const UiRaycastHit& hit : ui.RaycastAll(p))
                if (!hit.Rect->GetTransform().IsChildOf(GetTransform()) &&
                    &hit.Rect->GetEntity() != &GetEntity())
                    return false;
            return true;
        };
        for (int i = 0; i < in.TouchCount() && !_held; ++i) {
            const Touch& t = in.GetTouch(i);
            if (t.phase == TouchPhase::Began && accept(t.position)) {
                _held = true;
                _pointerId = t.id;
                _center = pos = t.position;
            }
        }
        // The mouse counts only when there are no touches, and only if the button is still down.
        if (!_held && in.TouchCount() == 0 && in.GetPointerDown(0) && in.GetPointer(0) &&
            accept(in.PointerPosition())) {
            _held = true;
            _pointerId = -1;
            _center = pos = in.PointerPosition();
        }
        if (!_held) return;
        if (Background) {
            Background->GetEntity().SetActive(true);
            // The ring was inactive until now, so the layout is updated before it is placed.
            ui.UpdateLayout();
            Background->SetScreenPosition(_center);
            ui.UpdateLayout();  // the knob follows its parent's new place
        }
    }
    const float radius = RadiusInCanvas();
    // At a canvas scale of 2, a drag of 100 pixels is 50 units, half of a 100 unit radius.
    const glm::vec2 offset = (pos - _center) / scale;  // canvas units
    _direction = DirectionFor(offset, radius, DeadZone);
    if (Handle) {
        // The knob follows the raw offset up to the rim, so it also moves inside the dead zone,
        // where the direction stays zero.
        glm::vec2 knob = offset;
        if (glm::length(knob) > radius) knob = glm::normalize(knob) * radius;
        Handle->SetScreenPosition(_center + knob * scale);
    }
}

}  // namespace vesk
