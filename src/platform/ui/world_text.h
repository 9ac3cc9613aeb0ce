#pragma once
// A text at a point of the world that always faces the camera (the floating hit numbers). It is
// drawn with the interface, over the world, centred on its entity's position projected by the
// scene's world camera (UiSystem::SetWorldCamera); its size is in world units, times the entity's
// scale, so it shrinks with distance like the world around it.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/ui/text_layout.h"

namespace vesk {

class UiDrawList;
class UiSystem;
struct GlyphImage;

class WorldText : public Component {
    VESK_COMPONENT(WorldText)
public:
    std::string Text;
    /// The em in world units.
    float Size = 1.0f;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool RichText = true;

    void SetText(std::string_view text) {
        if (text != Text) Text.assign(text.data(), text.size());
    }
    /// The layout in em units around the anchor point.
    const TextLayout& Layout();

    void OnEnable() override;
    void OnDisable() override;
    void Populate(UiDrawList& out, const UiSystem& ui);

private:
    std::string _laidText;
    TextAnchor _laidAlignment = TextAnchor::MiddleCenter;
    bool _laidRich = true;
    bool _valid = false;
    std::vector<RichChar> _chars;
    TextLayout _layout;
    int _imagesPixelSize = -1;
    std::vector<const GlyphImage*> _images;
};

}  // namespace vesk
