#pragma once
// Small builders for the screens' widget trees: rectangles placed by anchor, position and size in
// the portrait reference's units (1080×1920), solid panels, labels, buttons with a label, and bars
// that fill from the left. Everything is put on the "UI" layer so that the raycast sees it.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/text_layout.h"
#include "platform/ui/ui_texture.h"

namespace vesk {

class Scene;
class Entity;
class UiImage;
class UiText;
class UiButton;
class UiRect;

namespace widgets {

/// A white disc, or a ring (an outline a tenth of the diameter thick), with soft edges; made once.
Sprite Disc();
Sprite Ring();

/// A colour from 0xRRGGBBAA.
glm::vec4 Rgba(unsigned hex);

/// An empty rectangle: anchored at `anchor` of the parent, its pivot `pos` from there.
Entity& Node(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
             glm::vec2 pivot = {0.5f, 0.5f});
/// A rectangle filling the parent.
Entity& Fill(Scene& scene, Entity& parent, std::string name);
/// A solid (or sprite) image; `raycast` false lets touches through.
UiImage& Panel(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size, glm::vec4 color, bool raycast = false);
/// A full-parent image (a screen's dimmed backdrop, which blocks touches to what lies below).
UiImage& Backdrop(Scene& scene, Entity& parent, std::string name, glm::vec4 color);
UiText& Label(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
              std::string_view text, float fontSize, TextAnchor align = TextAnchor::MiddleCenter,
              glm::vec4 color = {1, 1, 1, 1});
/// A button with a centred label (the label is the button entity's child "Label").
UiButton& Button(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, std::string_view label, glm::vec4 color, float fontSize = 44);
/// The label text of a button made by Button().
UiText* ButtonLabel(UiButton& button);

struct Bar {
    UiImage* Back = nullptr;
    UiImage* Fill = nullptr;
};
/// A horizontal bar: a backdrop and a fill image over it that grows from the left.
Bar MakeBar(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
            glm::vec4 back, glm::vec4 fill);

}  // namespace widgets
}  // namespace vesk
