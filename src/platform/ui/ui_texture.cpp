/*
 * Keeps the interface's pixel buffers in memory together with the one rectangle that has changed
 * since the last clearing. A new texture starts fully dirty; after that, code that writes through
 * Pixels must call MarkDirty itself, since the buffer does not notice writes. Texture ids come
 * from a plain shared counter with no locking.
 */
#include "platform/ui/ui_texture.h"

#include <algorithm>

#include <stb/stb_image.h>

#include "platform/base/errors.h"

namespace vesk {
namespace {
std::uint32_t g_nextTextureId = 1;
}

UiTexture::UiTexture(int width, int height, UiTextureFormat format)
    : _width(width), _height(height), _format(format), _id(g_nextTextureId++) {
    if (width <= 0) throw ArgumentOutOfRangeError("width");
    if (height <= 0) throw ArgumentOutOfRangeError("height");
    // Each factor is widened before multiplying, so a large texture cannot overflow int; the
    // checks above keep negative sizes from turning into huge ones.
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(BytesPerPixel()),
                   0);
    MarkAllDirty();
}

void UiTexture::MarkDirty(int x, int y, int w, int h) {
    // The corner is clamped first because the room left for the size depends on it: in a texture
    // 64 wide, x 60 with w 10 becomes w 4.
    x = std::clamp(x, 0, _width);
    y = std::clamp(y, 0, _height);
    w = std::clamp(w, 0, _width - x);
    h = std::clamp(h, 0, _height - y);
    if (w == 0 || h == 0) return;
    ++_version;
    // Empty rectangles have returned above, so a zero width can only mean that nothing is marked
    // yet.
    if (_dirtyW == 0) {
        _dirtyX = x, _dirtyY = y, _dirtyW = w, _dirtyH = h;
        return;
    }
    // The far edges are taken before the corner moves, as they depend on the old one. Columns 2 to
    // 6 merged with 10 to 13 give x 2 and width 11, gap included.
    const int x1 = std::max(_dirtyX + _dirtyW, x + w);
    const int y1 = std::max(_dirtyY + _dirtyH, y + h);
    _dirtyX = std::min(_dirtyX, x);
    _dirtyY = std::min(_dirtyY, y);
    _dirtyW = x1 - _dirtyX;
    _dirtyH = y1 - _dirtyY;
}

void UiTexture::ClearDirty() {
    _dirtyX = _dirtyY = _dirtyW = _dirtyH = 0;
}

std::unique_ptr<UiTexture> UiTexture::LoadFile(const std::string& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The flag is global and the scene's texture loads turn it on; the interface keeps its rows
    // top-down whatever was loaded before.
    stbi_set_flip_vertically_on_load(0);
    // Asking for 4 channels makes the decoder expand every image to RGBA, which the copy size
    // below relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
        return nullptr;
    }
    auto tex = std::make_unique<UiTexture>(w, h, UiTextureFormat::Rgba8);
    std::copy(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4,
              tex->Pixels().begin());
    stbi_image_free(data);
    return tex;
}

UiTexture& UiTexture::White() {
    // Created on first use and never deleted, so the reference stays valid until the process ends.
    static UiTexture* white = [] {
        auto* t = new UiTexture(1, 1, UiTextureFormat::Rgba8);
        std::fill(t->Pixels().begin(), t->Pixels().end(), std::uint8_t{255});
        return t;
    }();
    return *white;
}

Sprite Sprite::Region(const UiTexture& t, int x, int y, int w, int h) {
    const float tw = static_cast<float>(t.Width());
    const float th = static_cast<float>(t.Height());
    return Sprite{&t,
                  {static_cast<float>(x) / tw, static_cast<float>(y) / th},
                  {static_cast<float>(x + w) / tw, static_cast<float>(y + h) / th}};
}

}  // namespace vesk
