#pragma once
// Textures of the interface on the CPU: pixel buffers that a drawing backend uploads. Changes are
// tracked as a dirty rectangle so that glyphs added to an atlas upload only the rows they touched.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace vesk {

enum class UiTextureFormat : int {
    Alpha8 = 0,  ///< one coverage byte per pixel (glyphs); drawn as white with that alpha
    Rgba8 = 1,   ///< straight (not premultiplied) alpha
};

class UiTexture {
public:
    UiTexture(int width, int height, UiTextureFormat format);
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    UiTextureFormat Format() const { return _format; }
    int BytesPerPixel() const { return _format == UiTextureFormat::Alpha8 ? 1 : 4; }
    /// Rows top to bottom: row 0 is the top of the image (texture coordinate v = 0).
    std::vector<std::uint8_t>& Pixels() { return _pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    /// Records a change of the given pixel rectangle (merged with earlier ones until cleared).
    void MarkDirty(int x, int y, int w, int h);
    void MarkAllDirty() { MarkDirty(0, 0, _width, _height); }
    bool Dirty() const { return _dirtyW > 0; }
    /// The changed rows: a backend uploads rows [DirtyY, DirtyY + DirtyHeight) in full width.
    int DirtyY() const { return _dirtyY; }
    int DirtyHeight() const { return _dirtyH; }
    void ClearDirty();
    /// Incremented on every change.
    std::uint32_t Version() const { return _version; }
    /// A process-unique number (backends key their GPU copies by it).
    std::uint32_t Id() const { return _id; }

    /// Reads a PNG/JPEG file into an RGBA texture; nullptr with `error` set when it cannot.
    static std::unique_ptr<UiTexture> LoadFile(const std::string& path, std::string* error = nullptr);
    /// A 1×1 opaque white texture, used for solid-colour images.
    static UiTexture& White();

private:
    int _width;
    int _height;
    UiTextureFormat _format;
    std::vector<std::uint8_t> _pixels;
    int _dirtyX = 0, _dirtyY = 0, _dirtyW = 0, _dirtyH = 0;
    std::uint32_t _version = 0;
    std::uint32_t _id;
};

/// A region of a texture. Uv coordinates have their origin at the top-left of the texture.
struct Sprite {
    const UiTexture* Texture = nullptr;
    glm::vec2 UvMin{0.0f, 0.0f};  ///< top-left
    glm::vec2 UvMax{1.0f, 1.0f};  ///< bottom-right

    /// The whole texture.
    static Sprite Of(const UiTexture& t) { return Sprite{&t, {0.0f, 0.0f}, {1.0f, 1.0f}}; }
    /// A pixel rectangle of the texture (x, y from the top-left).
    static Sprite Region(const UiTexture& t, int x, int y, int w, int h);
    explicit operator bool() const { return Texture != nullptr; }
    bool operator==(const Sprite&) const = default;
};

}  // namespace vesk
