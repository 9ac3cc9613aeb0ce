#pragma once
// The base of widgets that take presses (button, slider, toggle): interactable flag, pressed and
// disabled looks on a target graphic, and the pointer hooks the event system calls.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/base/callback_list.h"
#include "platform/scene/component.h"
#include "platform/ui/runtime_ptr.h"

namespace vesk {

class UiGraphic;
class UiRect;
class CloneMap;

struct UiPointerEvent {
    int PointerId = -1;             ///< -1 the mouse, otherwise a touch id
    glm::vec2 Position{0.0f};       ///< screen pixels, origin bottom-left
    glm::vec2 PressPosition{0.0f};  ///< where the press began
    glm::vec2 Delta{0.0f};          ///< movement since the previous event of this pointer
};

class UiSelectable : public Component {
public:
    bool Interactable = true;
    /// The graphic that shows the pressed and disabled looks; the own graphic when unset.
    UiGraphic* TargetGraphic = nullptr;
    glm::vec4 NormalTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 PressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    CallbackList<const UiPointerEvent&> OnPointerDown;
    CallbackList<const UiPointerEvent&> OnPointerUp;
    CallbackList<const UiPointerEvent&> OnBeginDrag;
    CallbackList<const UiPointerEvent&> OnDrag;
    CallbackList<const UiPointerEvent&> OnEndDrag;

    /// Own flag, enabled and active, and every enclosing group interactable.
    bool IsInteractable() const;
    /// Held down by a pointer that is still over it.
    bool IsPressed() const { return _pressCount > 0 && _pointerInside; }
    UiRect* Rect() const { return _rect.Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    // Called by the event system.
    void HandlePointerDown(const UiPointerEvent& e);
    void HandlePointerUp(const UiPointerEvent& e, bool releasedOverThis, bool wasDrag);
    void HandleBeginDrag(const UiPointerEvent& e);
    void HandleDrag(const UiPointerEvent& e);
    void HandleEndDrag(const UiPointerEvent& e);
    void SetPointerInside(bool inside) {
        _pointerInside = inside;
        ApplyLook();
    }
    /// True when a drag is meaningful for the widget; then a release after a drag is no click.
    virtual bool WantsDrag() const { return false; }
    /// Called by the layout pass before the children are laid out (a slider places its fill).
    virtual void OnLayout() {}
    /// Refreshes the target graphic's tint from the current state.
    void ApplyLook();

protected:
    UiSelectable() = default;
    UiSelectable(const UiSelectable& o);
    virtual void PointerDown(const UiPointerEvent&) {}
    virtual void Click(const UiPointerEvent&) {}
    virtual void BeginDrag(const UiPointerEvent&) {}
    virtual void Drag(const UiPointerEvent&) {}
    virtual void EndDrag(const UiPointerEvent&) {}

private:
    RuntimePtr<UiRect> _rect;
    int _pressCount = 0;
    bool _pointerInside = false;
};

}  // namespace vesk
