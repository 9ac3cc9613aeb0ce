#pragma once
// A slide switch: a knob that slides across its track between the off (left) and on (right) ends,
// with the track's background showing the state being switched to. ToggleButton, on the knob,
// starts a switch when the knob is dragged. The slide's progress is one value shared by all
// switches, so two switches moving at once advance it together.
#include "core/vesk_component.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_texture.h"

namespace vesk {

class UiImage;
class UiRect;

class ToggleController : public VeskComponent {
    VESK_COMPONENT(ToggleController)
public:
    ToggleController() = default;
    ToggleController(const ToggleController& o)
        : VeskComponent(o),
          isOn(o.isOn),
          toggleOnBGImage(o.toggleOnBGImage),
          toggleOffBGImage(o.toggleOffBGImage),
          toggleBgImage(o.toggleBgImage),
          toggle(o.toggle),
          handle(o.handle),
          handleOffset(o.handleOffset),
          speed(o.speed) {}

    bool isOn = false;
    Sprite toggleOnBGImage;
    Sprite toggleOffBGImage;
    UiImage* toggleBgImage = nullptr;
    /// The switch's track and its knob.
    UiRect* toggle = nullptr;
    UiRect* handle = nullptr;
    float handleSize = 0;
    float onPosX = 0;
    float offPosX = 0;
    float handleOffset = 0;
    /// Slide progress per second (real time, so switches work on frozen screens).
    float speed = 4.0f;
    /// Progress of the running slide, 0..1, shared by every switch.
    static inline float t = 0;
    bool switching = false;

    /// Measures the track and knob (after layout) and shows the current state.
    void SetupToggle();
    /// Starts a slide to the other state; nothing while one runs.
    void Switching();
    /// One step of the slide away from `toggleStatus` (the state it starts from).
    void Toggle(bool toggleStatus);

    void OnStart() override;
    void OnLateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void ShowBackground(bool on);
    void PlaceHandle(float x);
    bool _setUp = false;
};

/// On the knob: dragging it starts a switch.
class ToggleButton : public UiSelectable {
    VESK_COMPONENT(ToggleButton)
public:
    ToggleButton() = default;
    ToggleButton(const ToggleButton& o) : UiSelectable(o), toggle(o.toggle) {}
    ToggleController* toggle = nullptr;

    bool WantsDrag() const override { return true; }
    void RemapReferences(const CloneMap& map) override;

protected:
    void BeginDrag(const UiPointerEvent&) override {
        if (toggle) toggle->Switching();
    }
};

}  // namespace vesk
