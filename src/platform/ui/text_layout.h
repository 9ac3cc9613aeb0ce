#pragma once
// Line breaking, alignment and best-fit sizing of a text inside a rectangle. Works in em units of a
// metrics source (FreeType fonts, or a fixed table in tests) and produces glyph pen positions in
// the rectangle's frame: origin at its bottom-left corner, y up.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/rich_text.h"

namespace vesk {

enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// Font measures in em units (1 = the font size).
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    struct Glyph {
        float Advance = 0;
        int Face = 0;  ///< which font draws it; -1: nothing to draw (spaces, joiners, controls)
        unsigned GlyphIndex = 0;
    };
    virtual Glyph Lookup(char32_t code) = 0;
    virtual float Ascender() const = 0;   ///< above the baseline, positive
    virtual float Descender() const = 0;  ///< below the baseline, negative
};

struct TextSettings {
    glm::vec2 Size{0.0f};  ///< the rectangle
    float FontSize = 36.0f;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    /// Picks the largest whole font size in [MinSize, MaxSize] at which the text fits.
    bool BestFit = false;
    float MinSize = 10.0f;
    float MaxSize = 40.0f;
    float LineSpacing = 1.0f;
    bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
    char32_t Code = 0;
    int Face = 0;
    unsigned GlyphIndex = 0;
    int Source = 0;  ///< index of the character in the input
    float X = 0;     ///< pen position
    float Baseline = 0;
};

struct TextLine {
    int Begin = 0;
    int End = 0;  ///< one past the last character drawn on the line
    float Width = 0;
};

struct TextLayout {
    float FontSize = 0;  ///< the size used (the best-fit result when best fit is on)
    float LineHeight = 0;
    float Width = 0;   ///< widest line
    float Height = 0;  ///< all lines
    bool Fits = true;  ///< within the rectangle (lines not wider, all lines not taller)
    std::vector<TextLine> Lines;
    std::vector<PlacedGlyph> Glyphs;
    std::vector<ITextMetrics::Glyph> Scratch;  ///< metrics per character (kept for reuse)
};

/// Lays the characters out; `out` keeps its storage between calls.
void LayoutText(const std::vector<RichChar>& chars, ITextMetrics& metrics, const TextSettings& settings,
                TextLayout& out);

/// True for code points a line may break before or after on their own (CJK ideographs, kana,
/// fullwidth forms, emoji).
bool IsWideBreakable(char32_t c);

}  // namespace vesk
