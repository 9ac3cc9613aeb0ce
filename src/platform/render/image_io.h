#pragma once
// PNG files of RGBA8 images whose rows run bottom-up, as GL reads them back.
#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

/// Writes the image top row first (as image viewers expect); false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp);
/// Reads a PNG into RGBA8 rows bottom-up; false with `error` set.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgbaBottomUp,
             std::string* error = nullptr);

}  // namespace vesk
