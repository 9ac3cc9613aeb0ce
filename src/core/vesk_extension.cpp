/*
 * Hands delayed activation to the VeskGizmoHelper singleton and evaluates quadratic Bézier points,
 * with one template behind the 2D and 3D overloads.
 */
#include "core/vesk_extension.h"

#include <utility>

#include "core/vesk_gizmo_helper.h"

namespace vesk {

RoutineHandle VeskExtension::SetActive(Entity& entity, bool isActive, float delay, Action complete) {
    return VeskGizmoHelper::Instance().SetActive(entity, isActive, delay, std::move(complete));
}

namespace {
template <class V>
V Bezier(const V& p0, const V& m0, const V& p1, float t) {
    // Per component, p0 = 0, m0 = 1, p1 = 0 at t = 0.5 gives a = b = 0.5 and the result 0.5. t is
    // not clamped, so values outside 0 to 1 extrapolate.
    const V a = p0 * (1 - t) + m0 * t;
    const V b = m0 * (1 - t) + p1 * t;
    return a * (1 - t) + b * t;
}
}  // namespace

glm::vec3 VeskExtension::GetPointOnBezier(const glm::vec3& p0, const glm::vec3& m0, const glm::vec3& p1,
                                          float normalizedTime) {
    return Bezier(p0, m0, p1, normalizedTime);
}
glm::vec2 VeskExtension::GetPointOnBezier(const glm::vec2& p0, const glm::vec2& m0, const glm::vec2& p1,
                                          float normalizedTime) {
    return Bezier(p0, m0, p1, normalizedTime);
}

}  // namespace vesk
