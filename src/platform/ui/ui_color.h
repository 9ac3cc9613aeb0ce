#pragma once
// Colours of the interface: four floats RGBA in 0..1, packed to bytes for vertices.
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

namespace vesk {

/// Packs a colour to RGBA bytes (red in the lowest byte), clamping each channel to 0..1.
std::uint32_t PackColor(const glm::vec4& c);
glm::vec4 UnpackColor(std::uint32_t packed);

/// Parses "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lime", "yellow", ...). False when the
/// text is neither; `out` is then unchanged.
bool ParseColor(std::string_view text, glm::vec4& out);

}  // namespace vesk
