/*
 * Collects fans into shared vertex and index arrays and groups them into batches. A batch opens
 * only when the texture differs from the last one's, so drawing order is kept and a texture that
 * returns after another gets a new batch.
 */
#include "platform/ui/ui_draw_list.h"

namespace vesk {

void UiDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

void UiDrawList::Reserve(std::size_t vertices, std::size_t indices, std::size_t batches) {
    _vertices.reserve(vertices);
    _indices.reserve(indices);
    _batches.reserve(batches);
}

void UiDrawList::UseTexture(const UiTexture& texture) {
    if (_batches.empty() || _batches.back().Texture != &texture)
        _batches.push_back(UiBatch{&texture, static_cast<std::uint32_t>(_indices.size()), 0});
}

void UiDrawList::AddQuad(const UiTexture& texture, const glm::vec2 pos[4], const glm::vec2 uv[4],
                         std::uint32_t color) {
    AddFan(texture, pos, uv, 4, color);  // triangles (0, 1, 2) and (0, 2, 3)
}

void UiDrawList::AddFan(const UiTexture& texture, const glm::vec2* pos, const glm::vec2* uv, int count,
                        std::uint32_t color) {
    // Returning before UseTexture avoids opening a batch with no triangles.
    if (count < 3) return;
    UseTexture(texture);
    // Indices count from the start of the shared array, so the base is taken before the new
    // vertices go in.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (int i = 0; i < count; ++i) _vertices.push_back(UiVertex{pos[i], uv[i], color});
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + static_cast<std::uint32_t>(i));
        _indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    // Four points make two triangles, so six indices.
    _batches.back().IndexCount += static_cast<std::uint32_t>(3 * (count - 2));
}

}  // namespace vesk
