#pragma once
// Pages of glyph images packed in shelves. A page that is full is kept and a new one opened, so a
// glyph's place never changes once it was given out.
#include <memory>
#include <vector>

#include "platform/ui/ui_texture.h"

namespace vesk {

class GlyphAtlas {
public:
    GlyphAtlas(UiTextureFormat format, int pageSize, int padding = 1);

    struct Place {
        UiTexture* Page = nullptr;
        int X = 0;
        int Y = 0;
    };
    /// Room for a w×h image; false when it is larger than a page.
    bool Allocate(int w, int h, Place& out);

    int PageCount() const { return static_cast<int>(_pages.size()); }
    UiTexture& Page(int i) const { return *_pages[static_cast<std::size_t>(i)].texture; }
    UiTextureFormat Format() const { return _format; }
    int PageSize() const { return _pageSize; }

private:
    struct PageState {
        std::unique_ptr<UiTexture> texture;
        int cursorX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };
    UiTextureFormat _format;
    int _pageSize;
    int _padding;
    std::vector<PageState> _pages;
};

}  // namespace vesk
