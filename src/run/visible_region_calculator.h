#pragma once
// The ground area the camera sees: where the rays through the four screen corners meet the ground
// plane y = 0, and the furthest of those points from the player. The camera must look down so that
// every corner ray meets the ground in front of it.
#include <array>

#include <glm/vec3.hpp>

#include "run/quad.h"

namespace vesk {

class VisibleRegionCalculator {
public:
    VisibleRegionCalculator() = default;

    /// Recomputes the corners from the main camera's rays through the screen's corner pixels, and
    /// the furthest-corner distance. Throws NullReferenceError when the scene has no main camera.
    void UpdateVisibleRegion(const glm::vec3& playerPos);
    /// Lower left, lower right, upper right, upper left.
    Quad GetVisibleRegion() const;
    float FurthestFrustumCornerDistanceFromPlayer() const { return _furthestFrustumCornerDistanceFromPlayer; }
    /// Red boxes at the corners and red lines around the outline.
    void DebugDraw() const;

    /// Where the ray meets the plane y = 0 (the ray must not be parallel to it).
    static glm::vec3 GroundPoint(const glm::vec3& origin, const glm::vec3& direction);

private:
    std::array<glm::vec3, 4> _screenCornersOnGround{};
    float _furthestFrustumCornerDistanceFromPlayer = 0;
};

}  // namespace vesk
