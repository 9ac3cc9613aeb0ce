/*
 * Scales the distance to each centre by that sphere's radius before summing, and skips radii of
 * zero or less, which cannot divide.
 */
#include "blobs/blob_evaluator.h"

#include <glm/geometric.hpp>

namespace vesk {

float BlobEvaluator::Field(const IBlobContainer& spheres, const glm::vec3& point) {
    float sum = 0;
    for (const Sphere& s : *spheres.Spheres())
        if (s.Radius > 0) sum += process_normalized_distance(glm::length(point - s.Center) / s.Radius);
    return sum;
}

}  // namespace vesk
