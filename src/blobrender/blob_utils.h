#pragma once
// Screen-space geometry of blob groups: one rectangle per visible sphere, and the rectangle of a
// whole group in a target of a given size. Screen points are pixels, origin bottom left.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "blobrender/sphere_rect.h"
#include "blobs/i_blob_container.h"

namespace vesk {

class Camera;

class BlobUtils {
public:
    /// The rectangles of the spheres that may be seen, each clamped to 0..dim, scaled by `scale`
    /// on the radius; too thin ones (below 0.0001 px) are left out. The list comes from
    /// ObjectPoolGroup (the caller gives it back); groupMin/groupMax bound the kept rectangles
    /// (+inf/-inf when none is kept).
    static void CalculateScreenSpaceRects3(const Camera& camera, const IBlobContainer& blob, glm::ivec2 dim,
                                           float scale, glm::vec2& groupMin, glm::vec2& groupMax,
                                           SphereRectList*& rects);
    /// The group's rectangle in a target of `dim` pixels, clamped to it; its width is not positive
    /// when no sphere may be seen.
    static void CalculateScreenSpaceBoundingRect2(const Camera& camera, const IBlobContainer& blob,
                                                  glm::ivec2 dim, glm::vec2& min, glm::vec2& max);

private:
    static void RefillPlanes(const Camera& camera);
    static inline std::array<glm::vec4, 6> _frustumPlanes{};
    static constexpr std::array<glm::vec3, 8> _unitCubeCorners{
        glm::vec3(0, 0, 0), glm::vec3(0, 1, 0), glm::vec3(1, 1, 0), glm::vec3(1, 0, 0),
        glm::vec3(0, 0, 1), glm::vec3(0, 1, 1), glm::vec3(1, 1, 1), glm::vec3(1, 0, 1)};
};

}  // namespace vesk
