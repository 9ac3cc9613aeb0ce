#pragma once
// The root of an interface tree. Its rectangle is the whole screen; canvas units are the pixels of
// the portrait reference resolution, mapped to the screen by the factor
// √((width / 1080) · (height / 1920)), so the interface keeps its proportions on any aspect ratio.
#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace vesk {

/// The size of the screen the interface is laid out for, in pixels (class-wide; the drawing
/// backend sets it from its viewport every frame).
class UiScreen {
public:
    static glm::vec2 Size() { return s_size; }
    static void SetSize(glm::vec2 size) { s_size = size; }

private:
    static inline glm::vec2 s_size{1080.0f, 1920.0f};
};

class UiCanvas : public Component {
    VESK_COMPONENT(UiCanvas)
public:
    glm::vec2 ReferenceResolution{1080.0f, 1920.0f};
    /// Canvases draw in ascending order; the raycast sees the highest first.
    int SortOrder = 0;

    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference);
    /// Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const { return ScaleFactorFor(UiScreen::Size(), ReferenceResolution); }

    void OnEnable() override;
    void OnDisable() override;
    /// Makes sure the scene has an event system that drives input and tweens.
    void OnStart() override;
};

}  // namespace vesk
