/*
 * Checks collider sizes and stores them in the shared _dimensions vector, whose meaning depends on
 * the shape: a sphere uses x as its radius, a capsule x and y as radius and height, a box all
 * three as full edge lengths. Each setter checks before it writes, so a refused value leaves the
 * collider unchanged, and then calls ShapeChanged. The constructors use the same setters and so
 * throw on the same input.
 */
#include "platform/physics/shape_colliders.h"

#include "platform/base/errors.h"

namespace vesk {
namespace {
// NaN fails every comparison, so it is refused too.
bool NonNegative(float v) {
    return v >= 0.0f;
}
}  // namespace

SphereCollider::SphereCollider(float radius) : Collider(ColliderShape::Sphere) {
    SetRadius(radius);
}

void SphereCollider::SetRadius(float radius) {
    if (!NonNegative(radius)) throw ArgumentOutOfRangeError("radius");
    _dimensions = glm::vec3(radius, 0.0f, 0.0f);
    ShapeChanged();
}

CapsuleCollider::CapsuleCollider(float radius, float height, CapsuleAxis axis)
    : Collider(ColliderShape::Capsule) {
    SetRadius(radius);
    SetHeight(height);
    SetAxis(axis);
}

void CapsuleCollider::SetRadius(float radius) {
    if (!NonNegative(radius)) throw ArgumentOutOfRangeError("radius");
    _dimensions.x = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!NonNegative(height)) throw ArgumentOutOfRangeError("height");
    _dimensions.y = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    const int a = static_cast<int>(axis);
    // A cast can put any int into the enum, so the range is checked before the value is stored as
    // an axis index.
    if (a < 0 || a > 2) throw ArgumentOutOfRangeError("axis");
    _axis = a;
    ShapeChanged();
}

BoxCollider::BoxCollider(const glm::vec3& size) : Collider(ColliderShape::Box) {
    SetSize(size);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!NonNegative(size.x) || !NonNegative(size.y) || !NonNegative(size.z))
        throw ArgumentOutOfRangeError("size");
    _dimensions = size;
    ShapeChanged();
}

}  // namespace vesk
