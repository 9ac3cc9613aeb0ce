/*
 * Finds glyphs for code points and rasterises them with FreeType into atlas pages, using a main
 * font and an optional emoji font. Lookup answers what layout needs, an advance in em units with a
 * face and glyph index, and Image turns that face and index into pixels at a given size. Both
 * cache their results, and Open empties the caches because glyph indices mean nothing in another
 * font. The fonts are opened on first need from default paths unless Open was called before. Plain
 * glyphs go to an alpha atlas, emoji to a colour one.
 */
#include "platform/ui/font_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_ADVANCES_H

#include "platform/base/alloc_counter.h"
#include "platform/base/log.h"

namespace vesk {
namespace {

constexpr const char* kMainFile = "wqy-microhei.ttc";
constexpr const char* kEmojiFile = "NotoColorEmoji.ttf";
constexpr const char* kSystemMain = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kSystemEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Counts allocations and reallocations made for FreeType, but not frees.
std::uint64_t g_ftAllocations = 0;

void* FtAlloc(FT_Memory, long size) {
    ++g_ftAllocations;
    return AllocCounter::Malloc(static_cast<std::size_t>(size));
}
void FtFree(FT_Memory, void* block) {
    AllocCounter::Free(block);
}
void* FtRealloc(FT_Memory, long, long newSize, void* block) {
    ++g_ftAllocations;
    return AllocCounter::Realloc(block, static_cast<std::size_t>(newSize));
}

FT_Face AsFace(void* f) {
    return static_cast<FT_Face>(f);
}

// Zero-width spaces and joiners, variation selectors, tag characters and control characters other
// than tab. Without this test, those the font lacks would show up as missing-glyph boxes.
bool IsZeroWidth(char32_t c) {
    return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c < 0x20 && c != '\t') || c == 0x7F ||
           (c >= 0xE0020 && c <= 0xE007F);
}

/// Code points drawn from the emoji font when it has them, even if the main font has a plain form.
bool PrefersEmoji(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// Packs the face into the top 8 bits, the pixel size into the next 24 and the glyph into the low
// 32: face 1, size 32, glyph 5 gives 0x0100002000000005. The fields don't overlap, so distinct
// glyphs can't share a key while the face fits in 8 bits.
std::uint64_t ImageKey(int face, unsigned glyph, int px) {
    return (static_cast<std::uint64_t>(face) << 56) | (static_cast<std::uint64_t>(px & 0xFFFFFF) << 32) |
           glyph;
}

/// Points the image at its atlas place, whose pixels were just written.
void SetPlacedImage(GlyphImage& img, const GlyphAtlas::Place& place, int w, int h) {
    UiTexture& page = *place.Page;
    page.MarkDirty(place.X, place.Y, w, h);
    // The width divides both coordinates, which relies on pages being square. On a page 1024 wide,
    // x = 256 becomes 0.25.
    const float ps = static_cast<float>(page.Width());
    img.Texture = &page;
    img.UvMin = {static_cast<float>(place.X) / ps, static_cast<float>(place.Y) / ps};
    img.UvMax = {static_cast<float>(place.X + w) / ps, static_cast<float>(place.Y + h) / ps};
    img.Size = {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

// FreeType keeps a pointer to the memory record, so the record must stay at one address for as
// long as the library lives.
struct FontLibrary::FreeTypeState {
    FT_MemoryRec_ memory{};
    FT_Library library = nullptr;
};

FontLibrary::FontLibrary()
    : _ft(std::make_unique<FreeTypeState>()),
      _alpha(UiTextureFormat::Alpha8, 1024),
      _color(UiTextureFormat::Rgba8, 512) {
    _lookup.reserve(1024);
    _images.reserve(2048);
}

FontLibrary::~FontLibrary() {
    // Faces go before the library, because FT_Done_Library destroys the faces it still owns and
    // they would then be freed twice.
    if (_emoji) FT_Done_Face(AsFace(_emoji));
    if (_main) FT_Done_Face(AsFace(_main));
    if (_ft->library) FT_Done_Library(_ft->library);
}

FontLibrary& FontLibrary::Current() {
    static FontLibrary* lib = new FontLibrary();
    return *lib;
}

// Only later searches of the default paths see the new folder, so it should be set before the
// first glyph is asked for.
void FontLibrary::SetAssetsDir(std::string dir) {
    s_assetsDir = std::move(dir);
}

std::uint64_t FontLibrary::FreeTypeAllocations() {
    return g_ftAllocations;
}

// Succeeds or fails with the main font alone; trouble with the emoji font is only logged. If the
// main font cannot be opened, the faces and caches already in use stay as they were.
bool FontLibrary::Open(const std::string& mainPath, const std::string& emojiPath) {
    // Set even if opening fails, so that Ready does not go on to the default paths afterwards.
    _tried = true;
    if (!_ft->library) {
        _ft->memory.user = nullptr;
        _ft->memory.alloc = &FtAlloc;
        _ft->memory.free = &FtFree;
        _ft->memory.realloc = &FtRealloc;
        if (FT_New_Library(&_ft->memory, &_ft->library) != 0) {
            Log::Error("font: FreeType could not be started");
            return false;
        }
        // A library made with FT_New_Library starts without modules, and no font format could be
        // read without them.
        FT_Add_Default_Modules(_ft->library);
    }
    FT_Face main = nullptr;
    if (FT_New_Face(_ft->library, mainPath.c_str(), 0, &main) != 0) {
        Log::Error("font: cannot open " + mainPath);
        return false;
    }
    if (_main) FT_Done_Face(AsFace(_main));
    _main = main;
    _mainPath = mainPath;
    // Dividing by the units per em makes the metrics independent of size: an ascender of 1800 in a
    // 2048 unit font becomes about 0.88. A font that states no units is treated as having 1000.
    _mainUnitsPerEm = main->units_per_EM > 0 ? static_cast<float>(main->units_per_EM) : 1000.0f;
    _ascender = static_cast<float>(main->ascender) / _mainUnitsPerEm;
    _descender = static_cast<float>(main->descender) / _mainUnitsPerEm;

    if (_emoji) FT_Done_Face(AsFace(_emoji));
    _emoji = nullptr;
    FT_Face emoji = nullptr;
    if (!emojiPath.empty() && FT_New_Face(_ft->library, emojiPath.c_str(), 0, &emoji) == 0) {
        // A colour bitmap font: pick its largest strike and scale from there.
        if (emoji->num_fixed_sizes > 0) {
            int best = 0;
            for (int i = 1; i < emoji->num_fixed_sizes; ++i)
                if (emoji->available_sizes[i].y_ppem > emoji->available_sizes[best].y_ppem) best = i;
            // The chosen strike stays selected on the face, which is why MakeImage loads emoji
            // glyphs without setting a size.
            if (FT_Select_Size(emoji, best) == 0) {
                _emoji = emoji;
                _emojiStrike = static_cast<float>(emoji->size->metrics.y_ppem);
            }
        }
        if (!_emoji) {
            FT_Done_Face(emoji);
            Log::Warning("font: " + emojiPath + " has no bitmap strike; emoji are not drawn");
        }
    } else if (!emojiPath.empty()) {
        Log::Warning("font: cannot open " + emojiPath + "; emoji are not drawn");
    }
    _lookup.clear();
    _images.clear();
    return true;
}

bool FontLibrary::TryDefaultPaths() {
    namespace fs = std::filesystem;
    // Each file is chosen separately, so an assets folder may hold just one of the two. The system
    // path is returned unchecked, and Open reports it if it cannot be read.
    auto pick = [](const char* file, const char* system) {
        if (!s_assetsDir.empty()) {
            std::error_code ec;
            const fs::path p = fs::path(s_assetsDir) / "fonts" / file;
            if (fs::exists(p, ec)) return p.string();
        }
        return std::string(system);
    };
    return Open(pick(kMainFile, kSystemMain), pick(kEmojiFile, kSystemEmoji));
}

bool FontLibrary::Ready() {
    // The default paths are tried once; after a failure, further calls return false without
    // touching the disk.
    if (!_main && !_tried) TryDefaultPaths();
    return _main != nullptr;
}

// The order decides the font: invisible characters and blanks first, then the emoji font for
// symbol ranges, the main font, the emoji font as a fallback, and last the missing-glyph box. A
// face of -1 means there is nothing to draw, and Image returns null for it.
ITextMetrics::Glyph FontLibrary::Lookup(char32_t code) {
    if (auto it = _lookup.find(code); it != _lookup.end()) return it->second;
    Glyph g;
    // Half an em lets layout carry on without a font. The value is not cached.
    if (!Ready()) return Glyph{0.5f, -1, 0};
    FT_Face main = AsFace(_main);
    FT_Face emoji = AsFace(_emoji);
    auto advanceOf = [](FT_Face f, unsigned gi) {
        FT_Fixed adv = 0;
        // FT_LOAD_NO_SCALE yields font units, so no pixel size has to be set on the face, and the
        // division below turns them into em units.
        if (FT_Get_Advance(f, gi, FT_LOAD_NO_SCALE, &adv) != 0) return 0.0f;
        return static_cast<float>(adv) / static_cast<float>(f->units_per_EM > 0 ? f->units_per_EM : 1000);
    };
    if (IsZeroWidth(code)) {
        g = Glyph{0.0f, -1, 0};
    } else if (code == '\t' || code == ' ' || code == 0xA0 || code == 0x3000) {
        const unsigned space = FT_Get_Char_Index(main, code == '\t' ? ' ' : code);
        // A font without the character gets a quarter of an em, which makes a tab, at four spaces,
        // one em wide.
        const float adv = space ? advanceOf(main, space) : 0.25f;
        g = Glyph{code == '\t' ? adv * 4 : adv, -1, 0};
    } else {
        unsigned gi = 0;
        if (emoji && PrefersEmoji(code) && (gi = FT_Get_Char_Index(emoji, code)) != 0) {
            g = Glyph{advanceOf(emoji, gi), EmojiFace, gi};
        } else if ((gi = FT_Get_Char_Index(main, code)) != 0) {
            g = Glyph{advanceOf(main, gi), MainFace, gi};
        } else if (emoji && (gi = FT_Get_Char_Index(emoji, code)) != 0) {
            g = Glyph{advanceOf(emoji, gi), EmojiFace, gi};
        } else {
            g = Glyph{advanceOf(main, 0), MainFace, 0};  // the font's missing-glyph box
        }
    }
    _lookup.emplace(code, g);
    return g;
}

// The returned pointer refers to the cache, so it must not be kept across a call to Open, which
// clears it.
const GlyphImage* FontLibrary::Image(int face, unsigned glyphIndex, int pixelSize) {
    if (face < 0 || pixelSize <= 0) return nullptr;
    if (auto it = _images.find(ImageKey(face, glyphIndex, pixelSize)); it != _images.end())
        return &it->second;
    return MakeImage(face, glyphIndex, pixelSize);
}

// Failures return null without being cached, so the next request tries again.
const GlyphImage* FontLibrary::MakeImage(int face, unsigned glyphIndex, int px) {
    if (!Ready()) return nullptr;
    GlyphImage img;
    const std::uint64_t key = ImageKey(face, glyphIndex, px);
    if (face == MainFace) {
        FT_Face f = AsFace(_main);
        // One face serves all sizes, so the size is set before each load. FT_LOAD_NO_BITMAP passes
        // over bitmaps embedded in the font, so that the outline is rendered to the grey levels
        // expected below.
        if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px)) != 0 ||
            FT_Load_Glyph(f, glyphIndex, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
            return nullptr;
        const FT_Bitmap& bm = f->glyph->bitmap;
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        // A glyph without pixels takes no atlas space but is still cached at the end, so it is not
        // loaded again.
        if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            GlyphAtlas::Place place;
            if (!_alpha.Allocate(w, h, place)) return nullptr;
            UiTexture& page = *place.Page;
            for (int y = 0; y < h; ++y) {
                // Rows are copied one by one because the pitch may be larger than the width.
                const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                std::copy(src, src + w,
                          page.Pixels().begin() +
                              static_cast<std::ptrdiff_t>((place.Y + y) * page.Width() + place.X));
            }
            SetPlacedImage(img, place, w, h);
            img.Offset = {static_cast<float>(f->glyph->bitmap_left),
                          static_cast<float>(f->glyph->bitmap_top)};
        }
    } else if (face == EmojiFace && _emoji) {
        FT_Face f = AsFace(_emoji);
        if (FT_Load_Glyph(f, glyphIndex, FT_LOAD_COLOR) != 0) return nullptr;
        const FT_Bitmap& bm = f->glyph->bitmap;
        const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
        if (sw > 0 && sh > 0 && bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
            // Scales from the strike to the wanted size: with a strike of 109 and px = 32, a
            // bitmap 136 wide becomes 40 wide.
            const float scale = static_cast<float>(px) / _emojiStrike;
            const int w = std::max(1, static_cast<int>(std::lround(sw * scale)));
            const int h = std::max(1, static_cast<int>(std::lround(sh * scale)));
            GlyphAtlas::Place place;
            if (!_color.Allocate(w, h, place)) return nullptr;
            UiTexture& page = *place.Page;
            // Area-average the premultiplied source over each target pixel's footprint, then store
            // straight alpha.
            const float inv = 1.0f / scale;
            // Each target pixel covers inv source pixels per axis. With inv = 3.4, the first one
            // takes source columns 0 to 2 in full and 0.4 of column 3.
            for (int ty = 0; ty < h; ++ty) {
                const float y0 = static_cast<float>(ty) * inv,
                            y1 = std::min(static_cast<float>(sh), y0 + inv);
                for (int tx = 0; tx < w; ++tx) {
                    const float x0 = static_cast<float>(tx) * inv,
                                x1 = std::min(static_cast<float>(sw), x0 + inv);
                    float acc[4] = {0, 0, 0, 0};
                    float area = 0;
                    for (int sy = static_cast<int>(y0); sy < sh && static_cast<float>(sy) < y1; ++sy) {
                        // The part of this source row that lies inside the footprint, from 0 to 1.
                        const float wy =
                            std::min(y1, static_cast<float>(sy + 1)) - std::max(y0, static_cast<float>(sy));
                        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(sy) * bm.pitch;
                        for (int sx = static_cast<int>(x0); sx < sw && static_cast<float>(sx) < x1; ++sx) {
                            const float wx = std::min(x1, static_cast<float>(sx + 1)) -
                                             std::max(x0, static_cast<float>(sx));
                            const float wgt = wx * wy;
                            const unsigned char* p = row + sx * 4;  // B, G, R, A premultiplied
                            acc[0] += p[2] * wgt;
                            acc[1] += p[1] * wgt;
                            acc[2] += p[0] * wgt;
                            acc[3] += p[3] * wgt;
                            area += wgt;
                        }
                    }
                    std::uint8_t* dst =
                        page.Pixels().data() +
                        static_cast<std::ptrdiff_t>(((place.Y + ty) * page.Width() + place.X + tx) * 4);
                    // A fully transparent footprint has no colour to recover, and the divisions
                    // below need a non-zero alpha.
                    if (area <= 0 || acc[3] <= 0) {
                        dst[0] = dst[1] = dst[2] = dst[3] = 0;
                        continue;
                    }
                    const float a = acc[3] / area;
                    // Dividing by the summed alpha undoes the premultiplication: colour 64 at
                    // alpha 128 gives 127.5, stored as 128. Clamping before adding 0.5 keeps the
                    // result within a byte.
                    for (int c = 0; c < 3; ++c)
                        dst[c] = static_cast<std::uint8_t>(
                            std::clamp(acc[c] / acc[3] * 255.0f, 0.0f, 255.0f) + 0.5f);
                    dst[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 255.0f) + 0.5f);
                }
            }
            SetPlacedImage(img, place, w, h);
            img.Colored = true;
            // The strike's offsets shrink by the same factor as its pixels, so the emoji keeps its
            // place relative to the baseline.
            img.Offset = {static_cast<float>(f->glyph->bitmap_left) * scale,
                          static_cast<float>(f->glyph->bitmap_top) * scale};
        }
    } else {
        return nullptr;
    }
    return &_images.emplace(key, img).first->second;
}

}  // namespace vesk
