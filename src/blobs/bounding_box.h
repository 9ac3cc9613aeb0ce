#pragma once
// An axis-aligned box grown by points and spheres.
#include <glm/vec3.hpp>

#include "blobs/sphere.h"

namespace vesk {

class BoundingBox {
public:
    BoundingBox() { Reset(); }
    const glm::vec3& Min() const { return _min; }
    const glm::vec3& Max() const { return _max; }

    /// Min := +infinity, Max := -infinity on every axis.
    void Reset();
    /// Grows by the sphere's centre ± √2 × radius × 1.01 on every axis.
    void AddSphere(const Sphere& sphere);
    void RelaxWithPoint(const glm::vec3& p);

private:
    glm::vec3 _min;
    glm::vec3 _max;
};

}  // namespace vesk
