// The icon painter: draws every skill icon (and the coin offer's) as PNG files.
//   vesk_icon_painter OUTPUT_FOLDER [SIZE]   (SIZE defaults to 128)
//   vesk_icon_painter --sheet FILE [SIZE]    all icons side by side on one image, to look them over
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "icon_painter.h"
#include "platform/render/image_io.h"

namespace {

/// Every icon on a grey sheet, eight to a row with a gap, rows bottom-up like the icons.
bool WriteSheet(const std::string& path, int size) {
    const auto& names = vesk::icons::Names();
    const int columns = 8, gap = size / 8, cell = size + gap;
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const int w = columns * cell + gap, h = rows * cell + gap;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 0);
    for (std::size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 90, px[i + 3] = 255;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::vector<std::uint8_t> icon = vesk::icons::Paint(names[n], size);
        const int col = static_cast<int>(n) % columns, row = rows - 1 - static_cast<int>(n) / columns;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::uint8_t* s = &icon[static_cast<std::size_t>((y * size + x) * 4)];
                std::uint8_t* d =
                    &px[static_cast<std::size_t>(((row * cell + gap + y) * w + col * cell + gap + x) * 4)];
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<std::uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
            }
    }
    if (!vesk::WritePng(path, w, h, px)) {
        std::fprintf(stderr, "vesk_icon_painter: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool sheet = argc > 1 && std::string(argv[1]) == "--sheet";
    if (argc < (sheet ? 3 : 2) || argc > (sheet ? 4 : 3)) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [SIZE] | --sheet FILE [SIZE]\n", argv[0]);
        return 1;
    }
    const std::filesystem::path out = argv[sheet ? 2 : 1];
    const int sizeArg = sheet ? 3 : 2;
    const int size = argc > sizeArg ? std::atoi(argv[sizeArg]) : (sheet ? 64 : 128);
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "vesk_icon_painter: SIZE must be 8 to 1024\n");
        return 1;
    }
    if (sheet) return WriteSheet(out.string(), size) ? 0 : 1;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const std::string& name : vesk::icons::Names()) {
        const std::string path = (out / (name + ".png")).string();
        if (!vesk::WritePng(path, size, size, vesk::icons::Paint(name, size))) {
            std::fprintf(stderr, "vesk_icon_painter: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("vesk_icon_painter: %zu icons in %s\n", vesk::icons::Names().size(), out.string().c_str());
    return 0;
}
