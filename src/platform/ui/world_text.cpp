#include "platform/ui/world_text.h"

#include <algorithm>

#include <glm/mat3x3.hpp>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_system.h"

namespace vesk {

void WorldText::OnCreate() {
    _laid.Reserve(kReservedCharacters);
}

void WorldText::OnEnable() {
    UiSystem::Of(GetScene()).AddWorldText(*this);
}

void WorldText::OnDisable() {
    if (auto* ui = GetScene().FindService<UiSystem>()) ui->RemoveWorldText(*this);
}

const TextLayout& WorldText::Layout() {
    TextSettings s;
    s.Size = {0.0f, 0.0f};  // aligned around the anchor point
    s.FontSize = 1.0f;
    s.Alignment = Alignment;
    s.Wrap = false;
    return _laid.Update(Text, RichText, s, nullptr);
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
    p.PixelStep = kPixelStep;
    if (OutlineWidth > 0.0f && OutlineColor.a > 0.0f) {
        // The rim: the glyphs four times, shifted diagonally by the rim's width, under the text.
        const float r = std::max(1.0f, OutlineWidth * em);
        p.BaseColor = glm::vec4(glm::vec3(OutlineColor), OutlineColor.a * Color.a);
        for (const glm::vec2 d : {glm::vec2(r, r), glm::vec2(-r, r), glm::vec2(r, -r), glm::vec2(-r, -r)}) {
            toScreen[2] = glm::vec3(screen + d, 1.0f);
            _laid.Append(out, p);
        }
        toScreen[2] = glm::vec3(screen, 1.0f);
    }
    p.BaseColor = Color;
    _laid.Append(out, p);
}

}  // namespace vesk
