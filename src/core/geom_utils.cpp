/*
 * Measures triangles, draws random points, tests spheres against planes and projects points onto
 * segments. Surface points take their numbers from the engine generator, while the range functions
 * use one the class holds itself. That one is seeded on first use by two engine draws, so the
 * first range call also advances the engine sequence.
 */
#include "core/geom_utils.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace vesk {

float GeomUtils::AreaOfTriangle(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
    const float a = glm::length(p1 - p0);
    const float b = glm::length(p2 - p1);
    const float c = glm::length(p0 - p2);
    const float s = (a + b + c) * 0.5f;
    // Rounding can make the product slightly negative for a flat triangle; its area is 0, not NaN.
    const float q = s * (s - a) * (s - b) * (s - c);
    return q > 0 ? std::sqrt(q) : 0.0f;
}

glm::vec3 GeomUtils::RandomPointOnTriangle(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
    Random& rng = Random::Engine();
    const float u = rng.Value();
    const float v = rng.Value();
    const glm::vec3 q = p0 + (p1 - p0) * u;
    // The strip at a given distance from p2 widens with that distance, so the square root evens
    // out the density: v = 0.25 lands halfway, and that half-size triangle holds a quarter of the
    // area.
    return p2 + (q - p2) * std::sqrt(v);
}

glm::vec3 GeomUtils::RandomPointOnQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                       const glm::vec3& p3) {
    const float a1 = AreaOfTriangle(p0, p1, p2);
    const float a2 = AreaOfTriangle(p0, p2, p3);
    // Areas 3 and 1 send three quarters of the draws to the first triangle. If both are 0 the
    // quotient is NaN, the comparison fails and the second is used.
    if (Random::Engine().Value() < a1 / (a1 + a2)) return RandomPointOnTriangle(p0, p1, p2);
    return RandomPointOnTriangle(p0, p2, p3);
}

// The normals must have unit length for the comparison with radius to hold. False does not prove
// overlap, since a sphere can miss the volume near a corner.
bool GeomUtils::CertainlyOutside(std::span<const glm::vec4> planes, const glm::vec3& center, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return true;
    return false;
}

Random& GeomUtils::Rng() {
    if (!_seeded) {
        _seeded = true;
        const std::uint64_t hi = Random::Engine().NextU32();
        const std::uint64_t lo = Random::Engine().NextU32();
        _random.Seed((hi << 32) | lo);
    }
    return _random;
}

float GeomUtils::RandomInRange(float a, float b) {
    return a + (b - a) * Rng().Value();
}

glm::vec3 GeomUtils::RandomPos(const glm::vec3& min, const glm::vec3& max) {
    const float x = RandomInRange(min.x, max.x);
    const float y = RandomInRange(min.y, max.y);
    const float z = RandomInRange(min.z, max.z);
    return {x, y, z};
}

// For a segment from (0, 0, 0) to (4, 0, 0) and the point (7, 4, 0) the results are 7, 4 and 5.
void GeomUtils::ProjectPointToLineSegment(const glm::vec3& start, const glm::vec3& end,
                                          const glm::vec3& point, float& projDistFromV0,
                                          float& clampedProjOnSegment, float& distanceToSegment) {
    const glm::vec3 seg = end - start;
    const float length = glm::length(seg);
    const glm::vec3 rel = point - start;
    if (length <= 0) {  // no direction to project on
        projDistFromV0 = 0;
        clampedProjOnSegment = 0;
        distanceToSegment = glm::length(rel);
        return;
    }
    const glm::vec3 d = seg / length;
    projDistFromV0 = glm::dot(rel, d);
    if (projDistFromV0 < 0) {
        clampedProjOnSegment = 0;
        distanceToSegment = glm::length(rel);
    } else if (projDistFromV0 > length) {
        clampedProjOnSegment = length;
        distanceToSegment = glm::length(point - end);
    } else {
        clampedProjOnSegment = projDistFromV0;
        distanceToSegment = glm::length(rel - d * projDistFromV0);
    }
}

}  // namespace vesk
