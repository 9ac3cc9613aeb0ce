/*
 * Turns laid-out glyphs into textured quads. AppendTextMesh picks a raster size, gets one image
 * per glyph from the shared FontLibrary (cached in the caller's vector), then scales each image to
 * the exact size and maps its corners to the screen. PrepareGlyphs requests the same images ahead
 * of drawing, so it must be given the raster size that GlyphRasterSize returns for that text.
 */
#include "platform/ui/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/font_library.h"
#include "platform/ui/ui_color.h"
#include "platform/ui/ui_draw_list.h"

namespace vesk {
namespace {
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}
}  // namespace

// Rounds to the nearest pixel, then up to a multiple of the step: 33.4 with step 8 gives 33, then
// 40. The result is at least one step, and the cap of 512 is applied last, so it wins over the
// multiple.
int GlyphRasterSize(float pixelSize, int pixelStep) {
    const int step = std::max(1, pixelStep);
    int raster = static_cast<int>(std::lround(pixelSize));
    raster = std::max(step, (raster + step - 1) / step * step);
    return std::min(raster, 512);
}

void PrepareGlyphs(std::u32string_view chars, const TextLayout* layout, int raster) {
    FontLibrary& fonts = FontLibrary::Current();
    if (!fonts.Ready() || raster <= 0) return;
    for (const char32_t c : chars) {
        const ITextMetrics::Glyph g = fonts.Lookup(c);
        if (g.Face >= 0) fonts.Image(g.Face, g.GlyphIndex, raster);
    }
    if (layout)
        for (const PlacedGlyph& g : layout->Glyphs)
            if (g.Face >= 0) fonts.Image(g.Face, g.GlyphIndex, raster);
}

void AppendTextMesh(UiDrawList& out, const TextLayout& layout, const std::vector<RichChar>& chars,
                    const TextMeshParams& p, std::vector<const GlyphImage*>& images, int& imagesPixelSize) {
    if (layout.Glyphs.empty() || p.PixelSize <= 0.0f || !p.ToScreen) return;
    const int raster = GlyphRasterSize(p.PixelSize, p.PixelStep);
    FontLibrary& fonts = FontLibrary::Current();
    // Only the raster size and the glyph count are compared, so a new layout with the same count
    // needs imagesPixelSize set to -1 by the caller.
    if (imagesPixelSize != raster || images.size() != layout.Glyphs.size()) {
        images.clear();
        for (const PlacedGlyph& g : layout.Glyphs)
            images.push_back(fonts.Image(g.Face, g.GlyphIndex, raster));
        imagesPixelSize = raster;
    }
    const float emLocal = layout.FontSize * p.LocalPerLayoutUnit;
    // Undoes the rounding of the raster size: an em of 20 local units rastered at 40 pixels gives
    // 0.5 units per pixel.
    const float perRasterPixel = emLocal / static_cast<float>(raster);
    const glm::mat3& m = *p.ToScreen;
    const std::uint32_t emojiColor = PackColor({1.0f, 1.0f, 1.0f, p.BaseColor.a});
    const std::uint32_t baseColor = PackColor(p.BaseColor);
    for (std::size_t i = 0; i < layout.Glyphs.size(); ++i) {
        const GlyphImage* img = images[i];
        if (!img || !img->Texture) continue;
        const PlacedGlyph& g = layout.Glyphs[i];
        const glm::vec2 pen = p.Origin + glm::vec2(g.X, g.Baseline) * p.LocalPerLayoutUnit;
        // Offset leads from the pen to the image's top-left corner; y points up, so the height is
        // subtracted.
        const float x0 = pen.x + img->Offset.x * perRasterPixel;
        const float y1 = pen.y + img->Offset.y * perRasterPixel;
        const float x1 = x0 + img->Size.x * perRasterPixel;
        const float y0 = y1 - img->Size.y * perRasterPixel;
        const glm::vec2 pos[4] = {Apply(m, {x0, y0}), Apply(m, {x0, y1}), Apply(m, {x1, y1}),
                                  Apply(m, {x1, y0})};
        // v runs downwards in the image while y runs up, so the lower corners take UvMax.y.
        const glm::vec2 uv[4] = {{img->UvMin.x, img->UvMax.y},
                                 {img->UvMin.x, img->UvMin.y},
                                 {img->UvMax.x, img->UvMin.y},
                                 {img->UvMax.x, img->UvMax.y}};
        std::uint32_t color = baseColor;
        // Coloured images ignore colour spans and take only the base alpha.
        if (img->Colored) {
            color = emojiColor;
        } else if (const RichChar& rc = chars[static_cast<std::size_t>(g.Source)]; rc.HasColor) {
            glm::vec4 c = rc.Color;
            c.a *= p.BaseColor.a;
            color = PackColor(c);
        }
        out.AddQuad(*img->Texture, pos, uv, color);
    }
}

}  // namespace vesk
