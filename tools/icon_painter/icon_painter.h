#pragma once
// Draws the skill icons the interface shows on offers and chests: each a badge with its own
// background colour and a glyph of simple shapes, anti-aliased by supersampling. Active skills sit
// on round badges, passive ones on rounded squares, so the two kinds read apart at a glance.
#include <cstdint>
#include <string>
#include <vector>

namespace vesk::icons {

/// The file names (without ".png") of every icon drawn.
const std::vector<std::string>& Names();

/// The icon `name` as size x size RGBA8 pixels, rows bottom-up (as WritePng takes them). An
/// unknown name fails with std::invalid_argument.
std::vector<std::uint8_t> Paint(const std::string& name, int size);

}  // namespace vesk::icons
