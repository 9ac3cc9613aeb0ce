/*
 * Converts between bottom-up RGBA8 rows in memory and PNG files through stb.
 */
#include "platform/render/image_io.h"

#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace vesk {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The needed size is computed in size_t so large images do not overflow int; a 2x2 image needs
    // 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    // Flip here rather than through stb's global flip flag, which other code may change.
    std::vector<std::uint8_t> top(rgba.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Row y lands at height - 1 - y: with 4 rows, row 0 goes to row 3.
    for (int y = 0; y < height; ++y)
        std::memcpy(&top[static_cast<std::size_t>(height - 1 - y) * row],
                    &rgba[static_cast<std::size_t>(y) * row], row);
    return stbi_write_png(path.c_str(), width, height, 4, top.data(), static_cast<int>(row)) != 0;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string* error) {
    int n = 0;
    stbi_set_flip_vertically_on_load(1);
    // The final 4 makes stb deliver four channels whatever the file holds; n only receives the
    // file's own count.
    unsigned char* px = stbi_load(path.c_str(), &width, &height, &n, 4);
    if (!px) {
        if (error) *error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
        return false;
    }
    rgba.assign(px, px + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(px);
    return true;
}

}  // namespace vesk
