#include "platform/ui/ui_text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/font_library.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_color.h"
#include "platform/ui/ui_draw_list.h"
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
    const TextSettings settings = CurrentSettings(r ? r->Size() : glm::vec2(0.0f));
    if (_valid && settings == _laidSettings && RichText == _laidRich && Text == _laidText) return _layout;
    ITextMetrics* metrics = s_metrics;
    if (!metrics) {
        FontLibrary& fonts = FontLibrary::Current();
        if (!fonts.Ready()) {
            _chars.clear();
            _layout = TextLayout{};
            return _layout;
        }
        metrics = &fonts;
    }
    ParseRichText(Text, RichText, _chars);
    LayoutText(_chars, *metrics, settings, _layout);
    _laidText = Text;
    _laidSettings = settings;
    _laidRich = RichText;
    _valid = true;
    _imagesPixelSize = -1;
    return _layout;
}

void UiText::Populate(UiDrawList& out, const UiRect& rect, float groupAlpha) {
    const glm::vec4 base = FinalColor(groupAlpha);
    if (base.a <= 0.0f || Text.empty()) return;
    Layout();
    if (_layout.Glyphs.empty()) return;
    TextMeshParams p;
    p.ToScreen = &rect.LocalToScreen();
    p.Origin = rect.RectMin();
    p.LocalPerLayoutUnit = 1.0f;
    p.PixelSize = _layout.FontSize * rect.CanvasScale();
    p.BaseColor = base;
    AppendTextMesh(out, _layout, _chars, p, _images, _imagesPixelSize);
}

}  // namespace vesk
