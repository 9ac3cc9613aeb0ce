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
    _imagesPixelSize = -1;
    return _layout;
}

}  // namespace vesk
