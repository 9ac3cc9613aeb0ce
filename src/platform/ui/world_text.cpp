#include "platform/ui/world_text.h"

#include <glm/mat3x3.hpp>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_system.h"

namespace vesk {

void WorldText::OnEnable() {
    UiSystem::Of(GetScene()).AddWorldText(*this);
}

void WorldText::OnDisable() {
    if (auto* ui = GetScene().FindService<UiSystem>()) ui->RemoveWorldText(*this);
}

const TextLayout& WorldText::Layout() {
    if (_valid && Text == _laidText && Alignment == _laidAlignment && RichText == _laidRich) return _layout;
    FontLibrary& fonts = FontLibrary::Current();
    if (!fonts.Ready()) {
        _layout = TextLayout{};
        return _layout;
    }
    TextSettings s;
    s.Size = {0.0f, 0.0f};  // aligned around the anchor point
    s.FontSize = 1.0f;
    s.Alignment = Alignment;
    s.Wrap = false;
    ParseRichText(Text, RichText, _chars);
    LayoutText(_chars, fonts, s, _layout);
    _laidText = Text;
    _laidAlignment = Alignment;
    _laidRich = RichText;
    _valid = true;
    _imagesPixelSize = -1;
    return _layout;
}

void WorldText::Populate(UiDrawList& out, const UiSystem& ui) {
    if (Text.empty() || Color.a <= 0.0f) return;
    const Transform& t = GetEntity().GetTransform();
    glm::vec2 screen;
    float pixelsPerUnit;
    if (!ui.ProjectWorldPoint(t.Position(), screen, pixelsPerUnit)) return;
    const float em = Size * t.LossyScale().y * pixelsPerUnit;
    if (em < 1.0f) return;
    Layout();
    glm::mat3 toScreen(1.0f);
    toScreen[2] = glm::vec3(screen, 1.0f);
    TextMeshParams p;
    p.ToScreen = &toScreen;
    p.Origin = {0.0f, 0.0f};
    p.LocalPerLayoutUnit = em;
    p.PixelSize = em;
    // World texts change size on screen all the time (depth, pop-in scales): glyphs are drawn
    // from rasters in steps of 8 pixels, scaled by the quads, so a handful of rasters per glyph
    // serves every size instead of a new one every few pixels.
    p.PixelStep = 8;
    p.BaseColor = Color;
    AppendTextMesh(out, _layout, _chars, p, _images, _imagesPixelSize);
}

}  // namespace vesk
