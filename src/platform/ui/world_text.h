#pragma once
// A text at a point of the world that always faces the camera (the floating hit numbers). It is
// drawn with the interface, over the world, centred on its entity's position projected by the
// scene's world camera (UiSystem::SetWorldCamera); its size is in world units, times the entity's
// scale, so it shrinks with distance like the world around it.
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/ui/laid_text.h"
#include "platform/ui/text_layout.h"

namespace vesk {

class UiDrawList;
class UiSystem;

class WorldText : public Component {
    VESK_COMPONENT(WorldText)
public:
    /// Glyphs are rastered at multiples of this many pixels per em.
    static constexpr int kPixelStep = 8;
    /// The largest raster the interface prepares digits at before play.
    static constexpr int kLargestPreparedRaster = 128;
    std::string Text;
    /// The em in world units.
    float Size = 1.0f;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    /// A dark rim around the glyphs (its width a share of the em; 0 none) keeps a text readable
    /// over a busy, bright crowd.
    float OutlineWidth = 0.0f;
    glm::vec4 OutlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    bool RichText = true;

    void SetText(std::string_view text) {
        if (text != Text) Text.assign(text.data(), text.size());
    }
    /// The layout in em units around the anchor point.
    const TextLayout& Layout();

    /// World texts are short (hit numbers, labels) and many of them come from pools during play:
    /// each has room for this many characters from the start.
    static constexpr int kReservedCharacters = 16;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Populate(UiDrawList& out, const UiSystem& ui);

private:
    friend class UiSystem;
    /// Where the scene's interface keeps this text in its list (-1: not listed).
    int _uiIndex = -1;
    LaidText _laid;
};

}  // namespace vesk
