/*
 * Keeps the parsed characters and layout of one text and reuses their buffers when the text
 * changes.
 */
#include "platform/ui/laid_text.h"

#include "platform/ui/font_library.h"

namespace vesk {

const TextLayout& LaidText::Update(const std::string& text, bool rich, const TextSettings& settings,
                                   ITextMetrics* metrics) {
    if (_valid && settings == _settings && rich == _rich && text == _text) return _layout;
    if (!metrics) {
        FontLibrary& fonts = FontLibrary::Current();
        if (!fonts.Ready()) {
            _chars.clear();
            _layout = TextLayout{};
            return _layout;
        }
        metrics = &fonts;
    }
    ParseRichText(text, rich, _chars);
    LayoutText(_chars, *metrics, settings, _layout);
    _text = text;
    _settings = settings;
    _rich = rich;
    _valid = true;
    // No real pixel size is -1, so the images kept for the old layout count as stale at the next
    // Append.
    _imagesPixelSize = -1;
    return _layout;
}

void LaidText::Reserve(int characters, int lines) {
    // Negative counts become 0 here; cast straight to size_t they would ask for an enormous
    // reservation.
    const auto n = static_cast<std::size_t>(characters > 0 ? characters : 0);
    _text.reserve(n);
    _chars.reserve(n);
    _images.reserve(n);
    _layout.Glyphs.reserve(n);
    _layout.Scratch.reserve(n);
    _layout.Lines.reserve(static_cast<std::size_t>(lines > 0 ? lines : 0));
}

}  // namespace vesk
