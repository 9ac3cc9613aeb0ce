/*
 * Projects the four screen corners onto the ground plane y = 0 and keeps those points, with the
 * distance of the furthest one from the player. UpdateVisibleRegion refreshes both from the main
 * camera; GetVisibleRegion and DebugDraw only read what the last update stored, so before the
 * first one the corners are all at the origin.
 */
#include "run/visible_region_calculator.h"

#include <limits>

#include <glm/geometric.hpp>

#include "core/draw_helper.h"
#include "platform/base/errors.h"
#include "platform/render/camera.h"

namespace vesk {

glm::vec3 VisibleRegionCalculator::GroundPoint(const glm::vec3& origin, const glm::vec3& direction) {
    // Solves origin.y + t * direction.y = 0 for t: from a height of 10 with direction.y = -0.5, t
    // is 20. The direction need not have unit length.
    return origin + direction * (-origin.y / direction.y);
}

void VisibleRegionCalculator::UpdateVisibleRegion(const glm::vec3& playerPos) {
    const Camera* cam = Camera::Main();
    if (!cam) throw NullReferenceError("the visible region needs a main camera");
    const float w = static_cast<float>(cam->PixelWidth());
    const float h = static_cast<float>(cam->PixelHeight());
    const glm::vec2 corners[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    float furthest = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 4; ++i) {
        const Ray r = cam->ScreenPointToRay(corners[i]);
        const glm::vec3 p = GroundPoint(r.Origin, r.Direction);
        _screenCornersOnGround[static_cast<std::size_t>(i)] = p;
        // Measured in three dimensions, so the player's height above the ground counts too.
        furthest = std::max(furthest, glm::length(p - playerPos));
    }
    _furthestFrustumCornerDistanceFromPlayer = furthest;
}

Quad VisibleRegionCalculator::GetVisibleRegion() const {
    return Quad(_screenCornersOnGround[0], _screenCornersOnGround[1], _screenCornersOnGround[2],
                _screenCornersOnGround[3]);
}

void VisibleRegionCalculator::DebugDraw() const {
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        DrawHelper::DrawPointAsBox(_screenCornersOnGround[i], 0.5f, red);
        DrawHelper::DrawLine(_screenCornersOnGround[i], _screenCornersOnGround[(i + 1) % 4], red);
    }
}

}  // namespace vesk
