/*
 * Computes the outline of a partly filled image as a triangle fan in the unit square, with simple
 * rectangles for straight fills and a clipped pie for radial ones.
 */
#include "platform/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace vesk {

int FillPolygon(FillMethod method, float amount, glm::vec2 out[kMaxFillPoints]) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Tested before the zero case, so None ignores the amount, and a full radial fill becomes a
    // plain quad.
    if (method == FillMethod::None || amount >= 1.0f) {
        out[0] = {0, 0}, out[1] = {0, 1}, out[2] = {1, 1}, out[3] = {1, 0};
        return 4;
    }
    if (amount <= 0.0f) return 0;
    switch (method) {
        case FillMethod::Horizontal:
            out[0] = {0, 0}, out[1] = {0, 1}, out[2] = {amount, 1}, out[3] = {amount, 0};
            return 4;
        case FillMethod::Vertical:
            out[0] = {0, 0}, out[1] = {0, amount}, out[2] = {1, amount}, out[3] = {1, 0};
            return 4;
        case FillMethod::Radial: {
            // Clockwise from the top: the corners are passed at 1/8, 3/8, 5/8 and 7/8.
            static constexpr glm::vec2 kCorners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
            static constexpr float kCornerAt[4] = {0.125f, 0.375f, 0.625f, 0.875f};
            // Centre, top, up to four corners and the end point make at most seven points. An
            // amount of 0.3 passes only the corner at 0.125, giving four.
            int n = 0;
            out[n++] = {0.5f, 0.5f};
            out[n++] = {0.5f, 1.0f};
            for (int i = 0; i < 4; ++i)
                if (kCornerAt[i] < amount) out[n++] = kCorners[i];
            const float angle = amount * 6.28318530718f;
            const glm::vec2 dir{std::sin(angle), std::cos(angle)};
            // Stretches the direction until its larger component is 0.5, which puts the end point
            // on the square's edge.
            const float t = 0.5f / std::max(std::fabs(dir.x), std::fabs(dir.y));
            out[n++] = glm::vec2{0.5f, 0.5f} + dir * t;
            return n;
        }
        case FillMethod::None:
            break;
    }
    return 0;
}

}  // namespace vesk
