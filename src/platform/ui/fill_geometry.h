#pragma once
// The shape of a partly filled image, in the image's normalised square (0,0 bottom-left to 1,1
// top-right). Horizontal fill grows from the left, vertical from the bottom, radial from 12 o'clock
// clockwise; the radial angle is linear in the amount (0.25 reaches 3 o'clock, 0.5 six o'clock).
#include <glm/vec2.hpp>

namespace vesk {

enum class FillMethod : int { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

/// Most points a fill polygon can have.
inline constexpr int kMaxFillPoints = 8;

/// Writes the filled region as a fan around its first point (the centre for radial fills, whose
/// region is star-shaped from it)
/// and returns the number of points: 0 when nothing is filled. `amount` is clamped to 0..1.
int FillPolygon(FillMethod method, float amount, glm::vec2 out[kMaxFillPoints]);

}  // namespace vesk
