/*
 * Projects the spheres of a blob container to pixel rectangles, either one per sphere or one
 * around the whole group. Both entry points first refill one shared static array of frustum planes
 * from the given camera, then skip spheres certainly outside it. The planes are thus valid for the
 * current call only, and calls must not overlap. Bounds start inverted, so a group without a kept
 * sphere stays recognisable.
 */
#include "blobrender/blob_utils.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/geom_utils.h"
#include "core/object_pool_group.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"

namespace vesk {

void BlobUtils::RefillPlanes(const Camera& camera) {
    const auto planes = camera.CalculateFrustumPlanes();
    for (std::size_t i = 0; i < 6; ++i) _frustumPlanes[i] = glm::vec4(planes[i].Normal, planes[i].Distance);
}

void BlobUtils::CalculateScreenSpaceRects3(const Camera& camera, const IBlobContainer& blob, glm::ivec2 dim,
                                           float scale, glm::vec2& groupMin, glm::vec2& groupMax,
                                           SphereRectList*& rects) {
    RefillPlanes(camera);
    rects = ObjectPoolGroup::Allocate<SphereRectList>();
    const float inf = std::numeric_limits<float>::infinity();
    groupMin = glm::vec2(inf);
    groupMax = glm::vec2(-inf);
    const glm::vec3 camPos = camera.GetTransform().Position();
    const glm::vec3 camUp = camera.GetTransform().Up();
    const glm::vec2 bounds(static_cast<float>(dim.x), static_cast<float>(dim.y));
    const PooledList<Sphere>& spheres = *blob.Spheres();
    for (int i = 0; i < spheres.Count(); ++i) {
        const Sphere& s = spheres[i];
        if (GeomUtils::CertainlyOutside(_frustumPlanes, s.Center, s.Radius)) continue;
        const glm::vec3 dir = glm::normalize(s.Center - camPos);
        const glm::vec3 right = glm::cross(dir, camUp);
        const glm::vec3 up = glm::cross(right, dir);
        // The offset leads right, up and away from the eye at once, so centre minus and plus
        // offset project to opposite corners of the rectangle.
        const glm::vec3 offset = (right + up + dir) * (s.Radius * scale);
        const glm::vec3 p0 = camera.WorldToScreenPoint(s.Center - offset);
        const glm::vec3 p1 = camera.WorldToScreenPoint(s.Center + offset);
        const glm::vec2 a = glm::clamp(glm::vec2(p0), glm::vec2(0.0f), bounds);
        const glm::vec2 b = glm::clamp(glm::vec2(p1), glm::vec2(0.0f), bounds);
        const glm::vec2 mn = glm::min(a, b), mx = glm::max(a, b);
        // Clamping flattens a rectangle that lies beyond an edge: x from -30 to -5 becomes 0 to 0
        // and is dropped here.
        if (mx.x - mn.x < 0.0001f || mx.y - mn.y < 0.0001f) continue;
        groupMin = glm::min(groupMin, mn);
        groupMax = glm::max(groupMax, mx);
        // The stored index is the sphere's place in the container, so it may skip numbers where
        // spheres were left out.
        rects->Add(SphereRect{mn, mx, i});
    }
}

void BlobUtils::CalculateScreenSpaceBoundingRect2(const Camera& camera, const IBlobContainer& blob,
                                                  glm::ivec2 dim, glm::vec2& min, glm::vec2& max) {
    RefillPlanes(camera);
    const float inf = std::numeric_limits<float>::infinity();
    glm::vec3 boxMin(inf), boxMax(-inf);
    for (const Sphere& s : *blob.Spheres()) {
        if (GeomUtils::CertainlyOutside(_frustumPlanes, s.Center, s.Radius)) continue;
        boxMin = glm::min(boxMin, s.Center - glm::vec3(s.Radius));
        boxMax = glm::max(boxMax, s.Center + glm::vec3(s.Radius));
    }
    min = glm::vec2(inf);
    max = glm::vec2(-inf);
    if (boxMin.x > boxMax.x) return;  // nothing may be seen: no usable rectangle
    // Screen points are in camera pixels: with a camera 1920 wide and dim.x 960, x = 400 becomes
    // 200.
    const glm::vec2 toTarget(static_cast<float>(dim.x) / static_cast<float>(camera.PixelWidth()),
                             static_cast<float>(dim.y) / static_cast<float>(camera.PixelHeight()));
    for (const glm::vec3& corner : _unitCubeCorners) {
        const glm::vec3 p = camera.WorldToScreenPoint(boxMin + (boxMax - boxMin) * corner);
        const glm::vec2 q = glm::vec2(p) * toTarget;
        min = glm::min(min, q);
        max = glm::max(max, q);
    }
    // A group wholly right of the target ends with min.x above max.x, hence a negative width.
    min = glm::max(min, glm::vec2(0.0f));
    max = glm::min(max, glm::vec2(dim));
}

}  // namespace vesk
