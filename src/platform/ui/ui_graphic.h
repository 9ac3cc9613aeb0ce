#pragma once
// Something drawn in a widget's rectangle (image, text). It is what the raycast hits.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/ui/runtime_ptr.h"

namespace vesk {

class UiRect;
class UiDrawList;

class UiGraphic : public Component {
public:
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    /// False: the raycast ignores this graphic.
    bool RaycastTarget = true;

    float Alpha() const { return Color.a; }
    void SetAlpha(float a) { Color.a = a; }
    /// The rectangle it is drawn in (on the same entity), or nullptr.
    UiRect* Rect() const { return _rect.Get(); }

    /// Multiplies Color; set by a button or toggle for its pressed and disabled looks.
    glm::vec4 Tint{1.0f, 1.0f, 1.0f, 1.0f};

    /// Appends the graphic's triangles for the rectangle's latest layout, with the group alpha.
    virtual void Populate(UiDrawList& out, const UiRect& rect, float groupAlpha) = 0;
    /// Whether a screen point hits it (default: inside the rectangle).
    virtual bool HitTest(const UiRect& rect, glm::vec2 screenPoint) const;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    UiGraphic() = default;
    UiGraphic(const UiGraphic&) = default;
    /// Color × Tint with the group alpha folded in.
    glm::vec4 FinalColor(float groupAlpha) const;

private:
    RuntimePtr<UiRect> _rect;
};

}  // namespace vesk
