#pragma once
// The interface's output for one frame: vertices in screen pixels (origin bottom-left), triangles,
// and batches of consecutive triangles that share a texture, in drawing order. Any backend can
// draw it; the lists keep their storage from frame to frame.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace vesk {

class UiTexture;

struct UiVertex {
    glm::vec2 Position{0.0f};  ///< screen pixels, origin bottom-left
    glm::vec2 Uv{0.0f};        ///< origin top-left of the texture
    std::uint32_t Color = 0;   ///< RGBA bytes, red lowest (see PackColor)
};

struct UiBatch {
    const UiTexture* Texture = nullptr;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

class UiDrawList {
public:
    void Clear();
    void Reserve(std::size_t vertices, std::size_t indices, std::size_t batches);

    /// A quad from its corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UiTexture& texture, const glm::vec2 pos[4], const glm::vec2 uv[4],
                 std::uint32_t color);
    /// A polygon that is star-shaped from its first point, as a fan around it.
    void AddFan(const UiTexture& texture, const glm::vec2* pos, const glm::vec2* uv, int count,
                std::uint32_t color);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<UiBatch>& Batches() const { return _batches; }
    bool Empty() const { return _indices.empty(); }

private:
    void UseTexture(const UiTexture& texture);
    std::vector<UiVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<UiBatch> _batches;
};

}  // namespace vesk
