#pragma once
// A text's layout and the glyph images it was last drawn with. The layout is redone only when the
// text, the rich-text flag or a layout setting changed; the images when the layout or the pixel
// size did. Widget texts and world texts both keep one.
#include <string>
#include <vector>

#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_mesh.h"

namespace vesk {

class UiDrawList;
struct GlyphImage;

class LaidText {
public:
    /// The layout of `text` with these settings. `metrics` null: the process's fonts, and while
    /// they cannot be opened the layout is empty (and tried again on the next call).
    const TextLayout& Update(const std::string& text, bool rich, const TextSettings& settings,
                             ITextMetrics* metrics);
    const TextLayout& Layout() const { return _layout; }
    /// Room for texts of up to `characters` characters on up to `lines` lines, so that laying
    /// them out later allocates nothing.
    void Reserve(int characters, int lines = 1);
    /// The characters after tag parsing.
    const std::vector<RichChar>& Characters() const { return _chars; }
    /// Appends the quads of the latest layout.
    void Append(UiDrawList& out, const TextMeshParams& params) {
        AppendTextMesh(out, _layout, _chars, params, _images, _imagesPixelSize);
    }

private:
    std::string _text;
    TextSettings _settings;
    bool _rich = true;
    bool _valid = false;
    std::vector<RichChar> _chars;
    TextLayout _layout;
    int _imagesPixelSize = -1;
    std::vector<const GlyphImage*> _images;
};

}  // namespace vesk
