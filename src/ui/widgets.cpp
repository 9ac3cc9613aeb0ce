/*
 * Builds widget entities by layering: Node and Fill create a child entity with its rectangle, and
 * the other builders add images, texts or a button on top of them. The entities belong to the
 * scene, and the returned references are for further setup. Disc and Ring are separate from that:
 * they hand out sprites of textures computed pixel by pixel on first use.
 */
#include "ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/scene/entity.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace vesk::widgets {

namespace {
int UiLayer() {
    const int l = Layers::Current().NameToLayer("UI");
    // An unknown layer name comes back negative, which is no usable index, so layer 0 stands in.
    return l < 0 ? 0 : l;
}
}  // namespace

namespace {
std::unique_ptr<UiTexture> MakeRound(int size, float inner) {
    auto t = std::make_unique<UiTexture>(size, size, UiTextureFormat::Rgba8);
    std::vector<std::uint8_t>& px = t->Pixels();
    const float c = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre in radii, measured at the pixel's middle: 0 is the centre
            // and 1 the rim.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
            // Coverage of the band inner..1 with a one-pixel soft edge on each side.
            const float px1 = 1.0f / c;
            // One pixel is 1/c radii, so coverage falls from 1 to 0 across one pixel around the
            // rim. Exactly on the rim it is 0.5, which is stored as alpha 128.
            float a = std::clamp((1.0f - d) / px1 + 0.5f, 0.0f, 1.0f);
            // Skipped for a full disc: with an odd size the centre pixel has d = 0 and would come
            // out half transparent.
            if (inner > 0) a = std::min(a, std::clamp((d - inner) / px1 + 0.5f, 0.0f, 1.0f));
            std::uint8_t* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
            // White even where transparent, so that filtering at the edge mixes in no dark colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    // The pixels were written directly, so the texture has to be told that they changed.
    t->MarkAllDirty();
    return t;
}
}  // namespace

Sprite Disc() {
    // Built on the first call and kept until the program ends, so sprites handed out can go on
    // using it.
    static const std::unique_ptr<UiTexture> t = MakeRound(128, 0.0f);
    return Sprite::Of(*t);
}

Sprite Ring() {
    // The radius is 128 pixels, so an inner edge at 0.8 leaves a band of 25.6 pixels.
    static const std::unique_ptr<UiTexture> t = MakeRound(256, 0.8f);
    return Sprite::Of(*t);
}

// 0xFF8000FF gives (1, 0.502, 0, 1). All eight digits are needed: 0xFF8000 would be read as red 0
// and alpha 0, which is invisible.
glm::vec4 Rgba(unsigned hex) {
    auto c = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFFu) / 255.0f; };
    return {c(24), c(16), c(8), c(0)};
}

Entity& Node(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
             glm::vec2 pivot) {
    Entity& e = scene.CreateEntity(std::move(name), &parent.GetTransform());
    e.SetLayer(UiLayer());
    e.AddComponent<UiRect>().Place(anchor, pos, size, pivot);
    return e;
}

Entity& Fill(Scene& scene, Entity& parent, std::string name) {
    Entity& e = scene.CreateEntity(std::move(name), &parent.GetTransform());
    e.SetLayer(UiLayer());
    e.AddComponent<UiRect>().Stretch();
    return e;
}

UiImage& Panel(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos,
               glm::vec2 size, glm::vec4 color, bool raycast) {
    UiImage& image = Node(scene, parent, std::move(name), anchor, pos, size).AddComponent<UiImage>();
    image.Color = color;
    image.RaycastTarget = raycast;
    return image;
}

UiImage& Backdrop(Scene& scene, Entity& parent, std::string name, glm::vec4 color) {
    UiImage& image = Fill(scene, parent, std::move(name)).AddComponent<UiImage>();
    image.Color = color;
    image.RaycastTarget = true;
    return image;
}

UiText& Label(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
              std::string_view text, float fontSize, TextAnchor align, glm::vec4 color) {
    UiText& t = Node(scene, parent, std::move(name), anchor, pos, size).AddComponent<UiText>();
    t.SetText(text);
    t.FontSize = fontSize;
    t.Alignment = align;
    t.Color = color;
    t.RaycastTarget = false;
    return t;
}

UiButton& Button(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, std::string_view label, glm::vec4 color, float fontSize) {
    Entity& e = Node(scene, parent, std::move(name), anchor, pos, size);
    UiImage& image = e.AddComponent<UiImage>();
    image.Color = color;
    UiButton& b = e.AddComponent<UiButton>();
    b.TargetGraphic = &image;
    UiText& t = Fill(scene, e, "Label").AddComponent<UiText>();
    t.SetText(label);
    t.FontSize = fontSize;
    t.Alignment = TextAnchor::MiddleCenter;
    // The label covers the whole button; if it took touches, it would lie in front of the image
    // that the button uses as its target.
    t.RaycastTarget = false;
    return b;
}

UiText* ButtonLabel(UiButton& button) {
    return button.GetEntity().GetComponentInChildren<UiText>(true);
}

Bar MakeBar(Scene& scene, Entity& parent, std::string name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
            glm::vec4 back, glm::vec4 fill) {
    Bar bar;
    bar.Back = &Panel(scene, parent, name, anchor, pos, size, back);
    UiImage& f = Fill(scene, bar.Back->GetEntity(), "Fill").AddComponent<UiImage>();
    f.Color = fill;
    // Panel's default lets touches through as well, so no part of a bar catches them.
    f.RaycastTarget = false;
    f.Fill = FillMethod::Horizontal;
    // Starts full. The image spans the backdrop, so FillAmount is the shown fraction of its width:
    // 0.25 fills the left quarter.
    f.FillAmount = 1.0f;
    bar.Fill = &f;
    return bar;
}

}  // namespace vesk::widgets
