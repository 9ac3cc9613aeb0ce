#pragma once
// The on-screen stick. A press (touch or mouse) that starts inside the stick's area and not on
// another widget makes the stick appear there; dragging away from that point gives the direction,
// a vector of length at most 1: zero inside the dead zone (0.15 of the radius), the offset over
// the radius beyond it, normalised once it reaches the rim. Releasing hides it and zeroes it.
#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace vesk {

class UiRect;
class CloneMap;

class FloatingStick : public Component {
    VESK_COMPONENT(FloatingStick)
public:
    /// The ring, shown and moved to the press point while the stick is held.
    UiRect* Background = nullptr;
    /// The knob, moved with the pointer within the radius.
    UiRect* Handle = nullptr;
    /// In canvas units; 0 or less takes half the background's width.
    float Radius = 0.0f;
    float DeadZone = 0.15f;

    /// The direction of this frame (x right, y up).
    glm::vec2 Direction();
    float Horizontal() { return Direction().x; }
    float Vertical() { return Direction().y; }
    bool Held() const { return _held; }

    /// The ring is hidden until the stick is held.
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override { Refresh(); }
    void RemapReferences(const CloneMap& map) override;

    /// The direction for an offset from the centre, in the same units as the radius.
    static glm::vec2 DirectionFor(glm::vec2 offset, float radius, float deadZone);

private:
    /// Reads the frame's input once per frame (the player may ask before the stick's own update).
    void Refresh();
    void Release();
    float RadiusInCanvas() const;
    long long _frame = -1;
    bool _held = false;
    int _pointerId = 0;  ///< -1 the mouse, otherwise a touch id
    glm::vec2 _center{0.0f};
    glm::vec2 _direction{0.0f};
};

}  // namespace vesk
