#include "blobrender/sphere_footprint.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "platform/render/camera.h"
#include "platform/scene/entity.h"

namespace vesk {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

SphereFootprint::SphereFootprint(const Camera& camera)
    : _viewProjection(camera.ViewProjectionMatrix()),
      _pixels(static_cast<float>(camera.PixelWidth()), static_cast<float>(camera.PixelHeight())),
      _eye(camera.GetTransform().Position()),
      _forward(camera.GetTransform().Forward()),
      _orthographic(camera.Projection == ProjectionMode::Orthographic) {}

bool SphereFootprint::Outline(const glm::vec3& center, float radius) {
    // The circle of tangent points: its centre, radius and the axis it faces.
    glm::vec3 axis = _forward, circleCenter = center;
    float circleRadius = radius;
    if (!_orthographic) {
        const glm::vec3 toCenter = center - _eye;
        const float d2 = glm::dot(toCenter, toCenter);
        if (d2 <= radius * radius * 1.0001f) return false;  // the eye is inside the sphere
        const float d = std::sqrt(d2);
        axis = toCenter / d;
        circleCenter = _eye + toCenter * (1.0f - radius * radius / d2);
        circleRadius = radius * std::sqrt(d2 - radius * radius) / d;
    }
    // A polygon whose sides touch the circle holds it; its image holds the silhouette.
    circleRadius /= std::cos(kPi / static_cast<float>(kSides));
    const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    _min = glm::vec2(1e30f);
    _max = glm::vec2(-1e30f);
    for (int k = 0; k < kSides; ++k) {
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(kSides);
        const glm::vec3 p = circleCenter + circleRadius * (std::cos(a) * u + std::sin(a) * v);
        const glm::vec4 clip = _viewProjection * glm::vec4(p, 1.0f);
        // Behind or too close to the eye the image is not a convex outline of the sphere.
        if (!_orthographic && clip.w <= 1e-4f) return false;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 q = (ndc * 0.5f + 0.5f) * _pixels;
        _points[static_cast<std::size_t>(k)] = q;
        _min = glm::min(_min, q);
        _max = glm::max(_max, q);
    }
    return true;
}

bool SphereFootprint::SpanBetween(float y0, float y1, float& xMin, float& xMax) const {
    // The polygon and the band are convex, so the x-extent of their overlap is reached on the
    // polygon's sides clipped to the band.
    xMin = 1e30f;
    xMax = -1e30f;
    for (int k = 0; k < kSides; ++k) {
        const glm::vec2 a = _points[static_cast<std::size_t>(k)];
        const glm::vec2 b = _points[static_cast<std::size_t>((k + 1) % kSides)];
        float t0 = 0, t1 = 1;
        if (a.y == b.y) {
            if (a.y < y0 || a.y > y1) continue;
        } else {
            const float ta = (y0 - a.y) / (b.y - a.y), tb = (y1 - a.y) / (b.y - a.y);
            t0 = std::max(0.0f, std::min(ta, tb));
            t1 = std::min(1.0f, std::max(ta, tb));
            if (t0 > t1) continue;
        }
        const float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
        xMin = std::min({xMin, xa, xb});
        xMax = std::max({xMax, xa, xb});
    }
    return xMin <= xMax;
}

}  // namespace vesk
