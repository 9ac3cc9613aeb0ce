#pragma once
// Unclamped interpolation helpers.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

class MathUtils {
public:
    /// The single-precision value of the square root of 2.
    static constexpr float Sqrt2 = 1.4142135f;

    /// a * (1 - t) + b * t, not clamped.
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a * (1 - t) + b * t; }
    static glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a * (1 - t) + b * t; }
    static float Lerp(float a, float b, float t) { return a * (1 - t) + b * t; }

    /// Bilinear: Lerp(Lerp(c00, c10, t.x), Lerp(c01, c11, t.x), t.y).
    static glm::vec3 BiLerp(const glm::vec3& c00, const glm::vec3& c10, const glm::vec3& c01,
                            const glm::vec3& c11, const glm::vec2& t) {
        return Lerp(Lerp(c00, c10, t.x), Lerp(c01, c11, t.x), t.y);
    }
    static glm::vec4 BiLerp(const glm::vec4& c00, const glm::vec4& c10, const glm::vec4& c01,
                            const glm::vec4& c11, const glm::vec2& t) {
        return Lerp(Lerp(c00, c10, t.x), Lerp(c01, c11, t.x), t.y);
    }
};

}  // namespace vesk
