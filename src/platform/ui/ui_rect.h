#pragma once
// The layout rectangle of an interface entity. Its rectangle is placed inside the parent's
// rectangle by anchors (fractions of the parent), a size delta, a pivot and the pivot's offset from
// the anchors; the entity's local scale and z rotation then act around the pivot. Units are canvas
// units (the reference resolution's pixels); the canvas maps them to screen pixels.
#include <array>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/ui/runtime_ptr.h"

namespace vesk {

class UiGraphic;
class UiSelectable;
class UiGroup;
class UiCanvas;

class UiRect : public Component {
    VESK_COMPONENT(UiRect)
public:
    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    /// The pivot's offset from its reference point between the anchors.
    glm::vec2 AnchoredPosition{0.0f, 0.0f};
    /// The size minus the distance between the anchors (the size itself when the anchors meet).
    glm::vec2 SizeDelta{100.0f, 100.0f};

    /// Anchors at both corners of the parent, no margins: fills the parent.
    void Stretch();
    /// Anchors meeting at one point of the parent, with the given size.
    void Place(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});

    // Results of the last layout pass (see UiSystem::UpdateLayout).
    /// The rectangle in the local frame of the layout (before this entity's own scale/rotation).
    glm::vec2 RectMin() const { return _min; }
    glm::vec2 RectMax() const { return _max; }
    glm::vec2 Size() const { return _max - _min; }
    /// Maps this rectangle's local frame to screen pixels (origin bottom-left).
    const glm::mat3& LocalToScreen() const { return _toScreen; }
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> ScreenCorners() const;
    glm::vec2 LocalToScreenPoint(glm::vec2 local) const;
    glm::vec2 ScreenToLocalPoint(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    /// The pivot in screen pixels.
    glm::vec2 ScreenPosition() const;
    /// Moves the rectangle (through AnchoredPosition) so that its pivot lands on `screen`.
    void SetScreenPosition(glm::vec2 screen);
    /// Screen pixels per canvas unit of the canvas it was laid out in (1 before any layout).
    float CanvasScale() const { return _canvasScale; }
    UiCanvas* Canvas() const { return _canvas.Get(); }
    /// Alpha of the enclosing groups, and whether they let it be interacted with / hit.
    float GroupAlpha() const { return _groupAlpha; }
    bool GroupInteractable() const { return _groupInteractable; }
    bool GroupBlocksRaycasts() const { return _groupBlocks; }
    /// True when the rectangle was laid out in the latest pass (it is visible in an active canvas).
    bool LaidOut() const { return _laidOutPass != 0 && _laidOutPass == s_pass; }

    UiGraphic* Graphic() const { return _graphic.Get(); }
    UiSelectable* Selectable() const { return _selectable.Get(); }
    UiGroup* Group() const { return _group.Get(); }

    void OnCreate() override;

    // Used by the layout pass and the neighbouring components.
    struct Frame {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::mat3 toScreen{1.0f};
    };
    /// Lays this rectangle out inside `parent`; returns the frame its children use.
    Frame Layout(const Frame& parent, UiCanvas* canvas, float canvasScale);
    /// The root frame of a canvas: the whole screen.
    void SetRoot(const Frame& root, UiCanvas* canvas, float canvasScale);
    void SetGroupState(float alpha, bool interactable, bool blocks) {
        _groupAlpha = alpha;
        _groupInteractable = interactable;
        _groupBlocks = blocks;
    }
    void Link(UiGraphic* g) { _graphic = g; }
    void Link(UiSelectable* s) { _selectable = s; }
    void Link(UiGroup* g) { _group = g; }
    static void BeginPass() { ++s_pass; }

private:
    glm::vec2 _min{0.0f};
    glm::vec2 _max{0.0f};
    glm::mat3 _toScreen{1.0f};
    glm::mat3 _parentToScreen{1.0f};
    float _canvasScale = 1.0f;
    float _groupAlpha = 1.0f;
    bool _groupInteractable = true;
    bool _groupBlocks = true;
    unsigned _laidOutPass = 0;
    RuntimePtr<UiCanvas> _canvas;
    RuntimePtr<UiGraphic> _graphic;
    RuntimePtr<UiSelectable> _selectable;
    RuntimePtr<UiGroup> _group;
    static inline unsigned s_pass = 0;
};

}  // namespace vesk
