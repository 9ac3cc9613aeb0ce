#pragma once
// The interface's fonts through FreeType: a main font for Latin and Chinese text and a colour
// emoji font (one bitmap strike, scaled to the text size). Glyph images are made on first use
// into atlases: coverage glyphs in Alpha8 pages, emoji in RGBA pages of their own. FreeType's memory
// goes through the allocation counter; a glyph used before costs nothing per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "platform/ui/glyph_atlas.h"
#include "platform/ui/text_layout.h"

namespace vesk {

struct GlyphImage {
    const UiTexture* Texture = nullptr;  ///< nullptr: nothing to draw (blank glyph)
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
    glm::vec2 Offset{0.0f};  ///< left edge from the pen, top edge above the baseline, pixels
    glm::vec2 Size{0.0f};    ///< pixels
    bool Colored = false;    ///< an emoji: drawn in its own colours
};

class FontLibrary : public ITextMetrics {
public:
    enum FaceId : int { MainFace = 0, EmojiFace = 1 };

    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The process's fonts, loaded on first use from the assets folder's fonts/ (see
    /// SetAssetsDir), falling back to the system's font folders.
    static FontLibrary& Current();
    static void SetAssetsDir(std::string dir);
    /// Allocations FreeType made through the counting allocator, in all libraries so far.
    static std::uint64_t FreeTypeAllocations();

    /// Opens the two font files; false (with a logged error) when the main font cannot be
    /// opened. A missing emoji font only leaves emoji undrawn.
    bool Open(const std::string& mainPath, const std::string& emojiPath);
    /// Opens the default files on first call; whether the main font is usable.
    bool Ready();
    bool HasEmoji() const { return _emoji != nullptr; }
    const std::string& MainPath() const { return _mainPath; }

    Glyph Lookup(char32_t code) override;
    float Ascender() const override { return _ascender; }
    float Descender() const override { return _descender; }

    /// The glyph's image at a pixel size (the em), made on first use; nullptr when it cannot be made.
    const GlyphImage* Image(int face, unsigned glyphIndex, int pixelSize);

    const GlyphAtlas& AlphaAtlas() const { return _alpha; }
    const GlyphAtlas& ColorAtlas() const { return _color; }

private:
    const GlyphImage* MakeImage(int face, unsigned glyphIndex, int pixelSize);
    bool TryDefaultPaths();

    struct FreeTypeState;
    std::unique_ptr<FreeTypeState> _ft;
    void* _main = nullptr;   // FT_Face
    void* _emoji = nullptr;  // FT_Face
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _mainUnitsPerEm = 1000;
    float _emojiStrike = 109;  // pixels per em of the emoji strike
    bool _tried = false;
    std::string _mainPath;
    std::unordered_map<char32_t, Glyph> _lookup;
    std::unordered_map<std::uint64_t, GlyphImage> _images;
    GlyphAtlas _alpha;
    GlyphAtlas _color;
    static inline std::string s_assetsDir;
};

}  // namespace vesk
