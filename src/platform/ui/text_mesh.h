#pragma once
// Turns a text layout into quads: each glyph's image (made at the text's pixel size on first use)
// placed at its pen position and mapped to the screen.
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"

namespace vesk {

class UiDrawList;
struct GlyphImage;

struct TextMeshParams {
    const glm::mat3* ToScreen = nullptr;  ///< local frame → screen pixels
    glm::vec2 Origin{0.0f};               ///< the layout's origin in the local frame
    float LocalPerLayoutUnit = 1.0f;      ///< local units per layout unit
    float PixelSize = 16.0f;              ///< the em in screen pixels
    /// Glyph images are made at the pixel size rounded to a multiple of this (texts whose size
    /// changes every frame then reuse a few sizes) and scaled to the exact size.
    int PixelStep = 1;
    glm::vec4 BaseColor{1.0f};  ///< colour of characters outside colour spans; its alpha applies to all
};

/// Appends the quads. `images` / `imagesPixelSize` cache the glyph images of the layout (kept by
/// the caller, refilled when the layout or the pixel size changes; -1 forces a refill).
void AppendTextMesh(UiDrawList& out, const TextLayout& layout, const std::vector<RichChar>& chars,
                    const TextMeshParams& params, std::vector<const GlyphImage*>& images,
                    int& imagesPixelSize);

/// The raster size (pixels per em) glyph images are made at for a text of `pixelSize` pixels.
int GlyphRasterSize(float pixelSize, int pixelStep);

/// Makes the images of `chars` (and of the characters of `layout`, when given) at `raster`
/// pixels, so that drawing them later rasterises nothing.
void PrepareGlyphs(std::u32string_view chars, const TextLayout* layout, int raster);

}  // namespace vesk
