/*
 * Packs images left to right on shelves, in square pages of a fixed size. Only the newest page is
 * tried; when its current and next shelf have no room, a new page is opened.
 */
#include "platform/ui/glyph_atlas.h"

#include <algorithm>

namespace vesk {

GlyphAtlas::GlyphAtlas(UiTextureFormat format, int pageSize, int padding)
    : _format(format), _pageSize(pageSize), _padding(padding) {}

bool GlyphAtlas::Allocate(int w, int h, Place& out) {
    const int pw = w + _padding;
    const int ph = h + _padding;
    // Padding is needed on both sides of an image: with a 256 page and padding 1, a 254 wide image
    // just fits (255 + 1).
    if (pw + _padding > _pageSize || ph + _padding > _pageSize) return false;
    if (!_pages.empty()) {
        PageState& p = _pages.back();
        if (p.cursorX + pw + _padding > _pageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.cursorX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfY + ph + _padding <= _pageSize) {
            // The page's texture is held by a unique_ptr, so this pointer survives growth of
            // _pages.
            out = Place{p.texture.get(), p.cursorX + _padding, p.shelfY + _padding};
            p.cursorX += pw;
            p.shelfHeight = std::max(p.shelfHeight, ph);
            return true;
        }
    }
    PageState fresh;
    fresh.texture = std::make_unique<UiTexture>(_pageSize, _pageSize, _format);
    fresh.texture->ClearDirty();  // empty pixels: nothing to upload until a glyph lands
    _pages.push_back(std::move(fresh));
    PageState& p = _pages.back();
    out = Place{p.texture.get(), _padding, _padding};
    p.cursorX = pw;
    p.shelfHeight = ph;
    return true;
}

}  // namespace vesk
