#pragma once
// The smooth fall-off of a blob's field with normalised distance: 1 at the centre, 0 at the rim.
#include "blobs/i_blob_container.h"

namespace vesk {

class Camera;

class BlobEvaluator {
public:
    /// 1 − (6x⁵ − 15x⁴ + 10x³): one minus the smootherstep polynomial.
    static float func(float x) { return 1.0f - (((6.0f * x - 15.0f) * x + 10.0f) * x * x * x); }
    /// func(x) clamped at 0 for x <= 1, and 0 beyond the rim.
    static float process_normalized_distance(float x) {
        if (x > 1) return 0;
        const float f = func(x);
        return f > 0 ? f : 0;
    }
    /// The merged field of the spheres at a point: the sum of every sphere's fall-off.
    static float Field(const IBlobContainer& spheres, const glm::vec3& point);
};

}  // namespace vesk
