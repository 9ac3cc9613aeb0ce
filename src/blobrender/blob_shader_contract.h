#pragma once
// The values the blob shaders receive, computed the way the renderer hands them over: per-sphere
// vectors, the normalised rectangle vectors, and the screen-to-atlas mapping the shaders apply.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "blobrender/rectangle.h"
#include "blobs/sphere.h"

namespace vesk {

struct BlobShaderContract {
    /// Spheres per draw: the length of the shaders' "Blobs" and "BlobColors" arrays.
    static constexpr int MaxSphereCount = 120;

    /// "Blobs": centre and the reciprocal of the radius.
    static glm::vec4 SphereVector(const Sphere& s) { return {s.Center, 1.0f / s.Radius}; }
    /// "SourceRectData" / "DestRectData": (x, y, width, height) over the target size.
    static glm::vec4 RectData(const Rectangle& r, glm::ivec2 textureDim) {
        const glm::vec2 d(textureDim);
        return {r.Start.x / d.x, r.Start.y / d.y, r.Dim.x / d.x, r.Dim.y / d.y};
    }
    /// A normalised screen point's place in the atlas: dest.xy + (p − src.xy) × dest.zw / src.zw.
    static glm::vec2 SourceToAtlas(const glm::vec2& p, const glm::vec4& source, const glm::vec4& dest) {
        return glm::vec2(dest.x, dest.y) + (p - glm::vec2(source.x, source.y)) * glm::vec2(dest.z, dest.w) /
                                               glm::vec2(source.z, source.w);
    }
};

}  // namespace vesk
