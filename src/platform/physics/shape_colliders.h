#pragma once
// The collider shapes: sphere, capsule and box. Dimensions are in the entity's local space and
// scale with its transform (a sphere by the largest axis, a capsule's radius by the larger of its
// two cross axes).
#include "platform/physics/collider.h"

namespace vesk {

class SphereCollider final : public Collider {
    VESK_COMPONENT(SphereCollider)
public:
    explicit SphereCollider(float radius = 0.5f);
    SphereCollider(const SphereCollider&) = default;

    float Radius() const { return _dimensions.x; }
    /// Throws ArgumentOutOfRangeError("radius") below 0.
    void SetRadius(float radius);
};

enum class CapsuleAxis : int { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
    VESK_COMPONENT(CapsuleCollider)
public:
    /// Height is the whole length, caps included; below 2 × radius the capsule is a sphere.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, CapsuleAxis axis = CapsuleAxis::Y);
    CapsuleCollider(const CapsuleCollider&) = default;

    float Radius() const { return _dimensions.x; }
    float Height() const { return _dimensions.y; }
    CapsuleAxis Axis() const { return static_cast<CapsuleAxis>(_axis); }
    /// Throw ArgumentOutOfRangeError("radius" / "height" / "axis") for negative sizes or an unknown axis.
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetAxis(CapsuleAxis axis);
};

class BoxCollider final : public Collider {
    VESK_COMPONENT(BoxCollider)
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f));
    BoxCollider(const BoxCollider&) = default;

    /// Full edge lengths.
    glm::vec3 Size() const { return _dimensions; }
    /// Throws ArgumentOutOfRangeError("size") when a component is below 0.
    void SetSize(const glm::vec3& size);
};

}  // namespace vesk
