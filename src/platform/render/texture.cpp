/*
 * Keeps an image's pixels in CPU memory and records what changed as a version number plus one
 * dirty rectangle. Writing a pixel alters only the bytes, so Apply or ApplyRegion has to follow
 * for the version to move. Loading from a file and making a solid colour both end in Apply. Render
 * targets share the size and version handling but hold no bytes; for them a change of size steps
 * the version.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_image.h>

#include "platform/base/errors.h"

namespace vesk {
namespace {
void CheckSide(int v, const char* name) {
    if (v < 1 || v > Texture::kMaxSide)
        throw ArgumentOutOfRangeError(
            name, std::to_string(v) + " is outside 1.." + std::to_string(Texture::kMaxSide));
}
int Bpp(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA8:
            return 4;
        case TextureFormat::R8:
            return 1;
        case TextureFormat::RGBA16F:
        case TextureFormat::RGBA32F:
            return 16;  // the CPU copy keeps 32-bit floats for both
    }
    return 4;
}
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : _width(width), _height(height), _format(format) {
    CheckSide(width, "width");
    CheckSide(height, "height");
    _bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                      static_cast<std::size_t>(Bpp(format)),
                  0);
}

// _bytes stays empty, which is what makes SetPixel and GetPixel throw for such a texture.
Texture::Texture(int width, int height, TextureFormat format, NoPixels)
    : _width(width), _height(height), _format(format) {
    CheckSide(width, "width");
    CheckSide(height, "height");
}

// The slot, version and dirty rectangle start fresh; sharing the slot would have two destructors
// release the same GPU object.
Texture::Texture(const Texture& o)
    : Filter(o.Filter),
      Wrap(o.Wrap),
      Name(o.Name),
      _width(o._width),
      _height(o._height),
      _format(o._format),
      _bytes(o._bytes) {}

Texture::~Texture() {
    GpuResources::Release(GpuKind::Texture, _gpu);
}

std::unique_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);  // GL rows are bottom-up
    // The final 4 forces four channels whatever the file holds (n), so the buffer is w * h * 4
    // bytes, the size the memcpy below copies.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) {
        if (error)
            *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read the image");
        return nullptr;
    }
    // Checked before the constructor runs, since its throw would skip stbi_image_free and replace
    // the null return.
    if (w > kMaxSide || h > kMaxSide) {
        stbi_image_free(px);
        if (error) *error = path + ": larger than " + std::to_string(kMaxSide) + " pixels per side";
        return nullptr;
    }
    auto t = std::make_unique<Texture>(w, h, TextureFormat::RGBA8);
    std::memcpy(t->_bytes.data(), px, t->_bytes.size());
    stbi_image_free(px);
    t->Name = path;
    t->Apply();
    return t;
}

std::unique_ptr<Texture> Texture::Solid(const glm::vec4& color) {
    auto t = std::make_unique<Texture>(1, 1, TextureFormat::RGBA8);
    t->SetPixel(0, 0, color);
    t->Filter = FilterMode::Nearest;
    t->Apply();
    return t;
}

glm::vec4 Texture::TexelSize() const {
    return {1.0f / static_cast<float>(_width), 1.0f / static_cast<float>(_height), static_cast<float>(_width),
            static_cast<float>(_height)};
}

int Texture::BytesPerPixel() const {
    return Bpp(_format);
}

void Texture::SetPixel(int x, int y, const glm::vec4& c) {
    if (_bytes.empty() || x < 0 || y < 0 || x >= _width || y >= _height) throw IndexOutOfRangeError();
    // Rows are stored one after another: in a 4-wide image (1, 2) is pixel 2 * 4 + 1 = 9, which
    // starts at byte 36 for RGBA8.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x));
    switch (_format) {
        case TextureFormat::RGBA8:
            for (int k = 0; k < 4; ++k) _bytes[i * 4 + static_cast<std::size_t>(k)] = ToByte(c[k]);
            break;
        case TextureFormat::R8:
            _bytes[i] = ToByte(c.r);
            break;
        case TextureFormat::RGBA16F:
        case TextureFormat::RGBA32F:
            std::memcpy(&_bytes[i * 16], &c[0], 16);
            break;
    }
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    if (_bytes.empty() || x < 0 || y < 0 || x >= _width || y >= _height) throw IndexOutOfRangeError();
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x));
    switch (_format) {
        case TextureFormat::RGBA8:
            return glm::vec4(_bytes[i * 4], _bytes[i * 4 + 1], _bytes[i * 4 + 2], _bytes[i * 4 + 3]) / 255.0f;
        case TextureFormat::R8:
            return {static_cast<float>(_bytes[i]) / 255.0f, 0, 0, 1};
        case TextureFormat::RGBA16F:
        case TextureFormat::RGBA32F: {
            glm::vec4 c;
            std::memcpy(&c[0], &_bytes[i * 16], 16);
            return c;
        }
    }
    return {};
}

void Texture::Apply() {
    _dirtyX = _dirtyY = 0;
    _dirtyW = _width;
    _dirtyH = _height;
    ++_version;
}

void Texture::ApplyRegion(int x, int y, int w, int h) {
    // Each start is clamped before its length, which is limited to what remains: at width 64, x =
    // 60 and w = 10 leave w = 4.
    x = std::clamp(x, 0, _width);
    y = std::clamp(y, 0, _height);
    w = std::clamp(w, 0, _width - x);
    h = std::clamp(h, 0, _height - y);
    if (w == 0 || h == 0) return;
    if (_dirtyW == 0 || _dirtyH == 0) {
        _dirtyX = x, _dirtyY = y, _dirtyW = w, _dirtyH = h;
    } else {
        // The far edges are taken before the origin moves. Columns 2..5 joined with 10..12 give x1
        // = 13, start 2 and width 11, so the gap is covered too.
        const int x1 = std::max(_dirtyX + _dirtyW, x + w), y1 = std::max(_dirtyY + _dirtyH, y + h);
        _dirtyX = std::min(_dirtyX, x);
        _dirtyY = std::min(_dirtyY, y);
        _dirtyW = x1 - _dirtyX;
        _dirtyH = y1 - _dirtyY;
    }
    ++_version;
}

void Texture::DirtyRegion(int& x, int& y, int& w, int& h) const {
    x = _dirtyX;
    y = _dirtyY;
    w = _dirtyW;
    h = _dirtyH;
}

void Texture::SetSize(int width, int height) {
    CheckSide(width, "width");
    CheckSide(height, "height");
    _width = width;
    _height = height;
    ++_version;
}

RenderTarget::RenderTarget(int width, int height, int depthBits, TextureFormat colorFormat)
    : Texture(width, height, colorFormat, NoPixels{}), _depthBits(depthBits) {
    if (depthBits != 0 && depthBits != 16 && depthBits != 24) throw ArgumentOutOfRangeError("depthBits");
    if (colorFormat == TextureFormat::R8)
        throw ArgumentOutOfRangeError("colorFormat", "R8 targets are not supported");
    Filter = FilterMode::Linear;
}

void RenderTarget::FollowScreen(int sw, int sh) {
    if (ScreenScale <= 0) return;
    // The cast truncates: 1281 * 0.5 = 640.5 becomes 640. The clamp keeps tiny scales at one pixel
    // and large ones at kMaxSide.
    const int w = std::clamp(static_cast<int>(static_cast<float>(sw) * ScreenScale), 1, kMaxSide);
    const int h = std::clamp(static_cast<int>(static_cast<float>(sh) * ScreenScale), 1, kMaxSide);
    Resize(w, h);
}

void RenderTarget::Resize(int width, int height) {
    // An unchanged size leaves the version alone, so following a steady screen every frame does
    // not mark the target changed.
    if (width == Width() && height == Height()) return;
    SetSize(width, height);
}

}  // namespace vesk
