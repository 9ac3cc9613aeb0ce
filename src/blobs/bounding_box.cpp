/*
 * Grows an axis-aligned box to cover points; a sphere is added as two opposite corners.
 */
#include "blobs/bounding_box.h"

#include <limits>

#include <glm/common.hpp>

#include "core/math_utils.h"

namespace vesk {

void BoundingBox::Reset() {
    // Inverted infinities let the first point set both corners. Until then Min is greater than
    // Max.
    const float inf = std::numeric_limits<float>::infinity();
    _min = glm::vec3(inf);
    _max = glm::vec3(-inf);
}

void BoundingBox::AddSphere(const Sphere& sphere) {
    // Margin of √2 × radius (and 1 % more) on every axis.
    const float e = MathUtils::Sqrt2 * sphere.Radius * 1.01f;
    RelaxWithPoint(sphere.Center - glm::vec3(e));
    RelaxWithPoint(sphere.Center + glm::vec3(e));
}

void BoundingBox::RelaxWithPoint(const glm::vec3& p) {
    _min = glm::min(_min, p);
    _max = glm::max(_max, p);
}

}  // namespace vesk
