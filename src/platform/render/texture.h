#pragma once
// Textures: an image with CPU pixels that the backend uploads when its version changes, and the
// base of render targets (which have no CPU pixels). Sides are limited to the ES 3.0 guarantee.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/gpu_slot.h"

namespace vesk {

enum class TextureFormat : int {
    RGBA8 = 0,
    R8 = 1,       ///< one channel (font atlases); samples as (r, 0, 0, 1)
    RGBA16F = 2,  ///< render targets only, needs EXT_color_buffer_float
    RGBA32F = 3,  ///< float data (baked animation), sampled NEAREST
};

enum class FilterMode : int { Nearest = 0, Linear = 1 };
enum class WrapMode : int { Clamp = 0, Repeat = 1 };

class Texture {
public:
    static constexpr int kMaxSide = 2048;

    /// An image of w x h; pixels start transparent black. Throws ArgumentOutOfRangeError
    /// ("width"/"height") outside 1..kMaxSide.
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    Texture(const Texture& other);  ///< copies the pixels; the copy gets its own GPU copy
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    /// Loads a PNG (or other stb-readable image) as RGBA8; nullptr with `error` set on failure.
    static std::unique_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
    /// A 1 x 1 image of one colour.
    static std::unique_ptr<Texture> Solid(const glm::vec4& color);

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    /// (1 / width, 1 / height, width, height).
    glm::vec4 TexelSize() const;
    virtual bool IsRenderTarget() const { return false; }

    FilterMode Filter = FilterMode::Linear;
    WrapMode Wrap = WrapMode::Clamp;
    std::string Name;

    /// Bytes per pixel of the CPU copy (float formats hold floats).
    int BytesPerPixel() const;
    /// The CPU pixels, rows bottom-up (row 0 is the bottom, as GL samples it).
    std::vector<std::uint8_t>& Bytes() { return _bytes; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    float* Floats() { return reinterpret_cast<float*>(_bytes.data()); }
    const float* Floats() const { return reinterpret_cast<const float*>(_bytes.data()); }
    void SetPixel(int x, int y, const glm::vec4& color);
    glm::vec4 GetPixel(int x, int y) const;

    /// Marks the whole image changed: the backend uploads it before its next use.
    void Apply();
    /// Marks a region changed (the dirty region grows to cover every region marked).
    void ApplyRegion(int x, int y, int w, int h);
    std::uint32_t Version() const { return _version; }
    /// The changed region since the last upload (x, y, w, h); w = 0 when nothing changed.
    void DirtyRegion(int& x, int& y, int& w, int& h) const;
    void ClearDirty() { _dirtyW = _dirtyH = 0; }

    GpuSlot& Gpu() const { return _gpu; }

protected:
    /// For render targets: no CPU pixels.
    struct NoPixels {};
    Texture(int width, int height, TextureFormat format, NoPixels);
    void SetSize(int width, int height);
    void Touch() { ++_version; }

private:
    int _width;
    int _height;
    TextureFormat _format;
    std::vector<std::uint8_t> _bytes;
    std::uint32_t _version = 1;
    int _dirtyX = 0, _dirtyY = 0, _dirtyW = 0, _dirtyH = 0;
    mutable GpuSlot _gpu;
};

/// An off-screen target a camera can render into and a material can sample: colour in the given
/// format (default RGBA8) plus an optional depth buffer of 16 or 24 bits.
class RenderTarget : public Texture {
public:
    RenderTarget(int width, int height, int depthBits = 24, TextureFormat colorFormat = TextureFormat::RGBA8);
    bool IsRenderTarget() const override { return true; }
    /// 0, 16 or 24.
    int DepthBits() const { return _depthBits; }
    /// Changes the size; the backend makes the GPU target again before its next use.
    void Resize(int width, int height);
    /// Above 0: the target follows the screen, resized to screen size x ScreenScale (at least one
    /// pixel) before each frame in which a camera renders into it; 0: a fixed size.
    float ScreenScale = 0.0f;
    void FollowScreen(int screenWidth, int screenHeight);

private:
    int _depthBits;
};

}  // namespace vesk
