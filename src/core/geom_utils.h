#pragma once
// Geometry helpers: triangle areas and random points, sphere-against-planes culling, random
// ranges, and the projection of a point onto a segment.
#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/base/random.h"

namespace vesk {

class GeomUtils {
public:
    /// Heron's formula on the three side lengths (0 for a degenerate triangle).
    static float AreaOfTriangle(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);
    /// A uniform point of the triangle, drawn from the engine generator.
    static glm::vec3 RandomPointOnTriangle(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);
    /// A uniform point of the quad (p0, p1, p2, p3), split along p0-p2 and weighted by area.
    static glm::vec3 RandomPointOnQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                       const glm::vec3& p3);
    /// True if the sphere lies wholly behind any plane. A plane is (normal xyz, distance w); the
    /// signed distance of p is dot(normal, p) + w.
    static bool CertainlyOutside(std::span<const glm::vec4> planes, const glm::vec3& center, float radius);

    /// a + (b - a) * u with u uniform in [0, 1) from this class's own generator.
    static float RandomInRange(float a, float b);
    /// Each component by RandomInRange, in the order x, y, z.
    static glm::vec3 RandomPos(const glm::vec3& min, const glm::vec3& max);

    /// Projects `point` onto the segment start-end: projDistFromV0 is the signed distance along the
    /// segment, clampedProjOnSegment the same clamped to [0, length], distanceToSegment the distance
    /// to the nearest point of the segment. A segment of zero length counts as its start point.
    static void ProjectPointToLineSegment(const glm::vec3& start, const glm::vec3& end,
                                          const glm::vec3& point, float& projDistFromV0,
                                          float& clampedProjOnSegment, float& distanceToSegment);

    /// The class's own generator, seeded from the engine generator on first use.
    static Random& Rng();

private:
    static inline Random _random{1};
    static inline bool _seeded = false;
};

}  // namespace vesk
