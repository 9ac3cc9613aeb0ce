#pragma once
// A text in a widget's rectangle: rich-text colour spans, alignment, line breaks and best fit. The
// layout is redone only when the text, a setting or the rectangle's size changed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/laid_text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_graphic.h"

namespace vesk {

class ITextMetrics;

class UiText : public UiGraphic {
    VESK_COMPONENT(UiText)
public:
    std::string Text;
    float FontSize = 36.0f;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    /// Shrinks the font (down to BestFitMinSize) until the text fits; BestFitMaxSize is the largest.
    bool BestFit = false;
    float BestFitMinSize = 10.0f;
    float BestFitMaxSize = 40.0f;
    float LineSpacing = 1.0f;
    bool RichText = true;

    void SetText(std::string_view text) {
        if (text != Text) Text.assign(text.data(), text.size());
    }
    /// The layout for the current text, settings and rectangle (canvas units, rectangle frame).
    const TextLayout& Layout();
    /// The characters after tag parsing (valid after Layout()).
    const std::vector<RichChar>& Characters() const { return _laid.Characters(); }

    void Populate(UiDrawList& out, const UiRect& rect, float groupAlpha) override;

    /// Metrics used for layout (the process's fonts unless a test sets its own).
    static void SetMetricsOverride(ITextMetrics* metrics) { s_metrics = metrics; }

private:
    TextSettings CurrentSettings(glm::vec2 size) const;
    LaidText _laid;
    static inline ITextMetrics* s_metrics = nullptr;
};

}  // namespace vesk
