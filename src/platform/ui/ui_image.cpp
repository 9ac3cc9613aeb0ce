/*
 * Turns a sprite and its fill into one textured fan. The rectangle is first shrunk to the sprite's
 * proportions if asked, then the fill polygon is built in unit coordinates and each point is
 * mapped to both the screen and the texture.
 */
#include "platform/ui/ui_image.h"

#include <algorithm>

#include "platform/ui/ui_color.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"

namespace vesk {

void UiImage::Populate(UiDrawList& out, const UiRect& rect, float groupAlpha) {
    const glm::vec4 color = FinalColor(groupAlpha);
    if (color.a <= 0.0f) return;
    glm::vec2 min = rect.RectMin();
    glm::vec2 max = rect.RectMax();
    const UiTexture& tex = Image ? *Image.Texture : UiTexture::White();
    if (PreserveAspect && Image) {
        const glm::vec2 px = (Image.UvMax - Image.UvMin) * glm::vec2(tex.Width(), tex.Height());
        const glm::vec2 size = max - min;
        if (px.x > 0 && px.y > 0 && size.x > 0 && size.y > 0) {
            // The smaller ratio fits both ways: 100 × 50 pixels in a 200 × 200 rectangle give s =
            // 2, an area of 200 × 100 and a margin of 50 below and above.
            const float s = std::min(size.x / px.x, size.y / px.y);
            const glm::vec2 fitted = px * s;
            min += (size - fitted) * 0.5f;
            max = min + fitted;
        }
    }
    glm::vec2 unit[kMaxFillPoints];
    const int n = FillPolygon(Fill, FillAmount, unit);
    if (n == 0) return;
    glm::vec2 pos[kMaxFillPoints];
    glm::vec2 uv[kMaxFillPoints];
    for (int i = 0; i < n; ++i) {
        pos[i] = rect.LocalToScreenPoint(min + (max - min) * unit[i]);
        // Texture rows run top-down, so v falls as the point rises.
        uv[i] = {Image.UvMin.x + (Image.UvMax.x - Image.UvMin.x) * unit[i].x,
                 Image.UvMax.y + (Image.UvMin.y - Image.UvMax.y) * unit[i].y};
    }
    out.AddFan(tex, pos, uv, n, PackColor(color));
}

}  // namespace vesk
