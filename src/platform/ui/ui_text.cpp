/*
 * Draws a text component: Populate gathers the fields into settings, has the kept layout brought
 * up to date for the rectangle's size, and appends glyphs from that same kept object to the draw
 * list.
 */
#include "platform/ui/ui_text.h"

#include "platform/ui/ui_rect.h"

namespace vesk {

TextSettings UiText::CurrentSettings(glm::vec2 size) const {
    TextSettings s;
    s.Size = size;
    s.FontSize = FontSize;
    s.Alignment = Alignment;
    s.Wrap = Wrap;
    s.BestFit = BestFit;
    s.MinSize = BestFitMinSize;
    s.MaxSize = BestFitMaxSize;
    s.LineSpacing = LineSpacing;
    return s;
}

const TextLayout& UiText::Layout() {
    const UiRect* r = Rect();
    return _laid.Update(Text, RichText, CurrentSettings(r ? r->Size() : glm::vec2(0.0f)), s_metrics);
}

void UiText::Populate(UiDrawList& out, const UiRect& rect, float groupAlpha) {
    const glm::vec4 base = FinalColor(groupAlpha);
    if (base.a <= 0.0f || Text.empty()) return;
    const TextLayout& layout = Layout();
    if (layout.Glyphs.empty()) return;
    TextMeshParams p;
    p.ToScreen = &rect.LocalToScreen();
    p.Origin = rect.RectMin();
    p.LocalPerLayoutUnit = 1.0f;
    // Best fit can settle on a size other than FontSize, so the layout's result counts: 30 at
    // canvas scale 2 gives 60.
    p.PixelSize = layout.FontSize * rect.CanvasScale();
    p.BaseColor = base;
    _laid.Append(out, p);
}

}  // namespace vesk
