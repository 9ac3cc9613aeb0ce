#pragma once
// A rectangle of a target in pixels: lower-left corner and size.
#include <glm/vec2.hpp>

namespace vesk {

struct Rectangle {
    Rectangle() = default;
    Rectangle(const glm::vec2& start, const glm::vec2& dim) : Start(start), Dim(dim) {}
    glm::vec2 Start{0.0f};
    glm::vec2 Dim{0.0f};
    bool operator==(const Rectangle&) const = default;
};

/// A rectangle of grid cells: x, y, width, height.
struct IntRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const IntRect&) const = default;
};

}  // namespace vesk
