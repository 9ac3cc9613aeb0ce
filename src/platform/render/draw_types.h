#pragma once
// Small types shared by the draw queues, the pipeline and the backends.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

enum class ShadowCasting : int {
    Off = 0,
    On = 1,
    ShadowsOnly = 2,  ///< only into the shadow map, invisible to cameras
};

/// Per-instance data of an instanced draw, as the vertex shader receives it: the object-to-world
/// matrix as three rows of an affine matrix, a colour and four free values (the animation state
/// of baked animation, particle parameters).
struct InstanceData {
    glm::vec4 Row0{1, 0, 0, 0};
    glm::vec4 Row1{0, 1, 0, 0};
    glm::vec4 Row2{0, 0, 1, 0};
    glm::vec4 Color{1.0f};
    glm::vec4 Data{0.0f};

    void SetMatrix(const glm::mat4& m) {
        Row0 = {m[0][0], m[1][0], m[2][0], m[3][0]};
        Row1 = {m[0][1], m[1][1], m[2][1], m[3][1]};
        Row2 = {m[0][2], m[1][2], m[2][2], m[3][2]};
    }
    void SetTRS(const glm::vec3& t, const glm::quat& r, const glm::vec3& s) {
        const glm::mat3 m = glm::mat3_cast(r);
        Row0 = {m[0][0] * s.x, m[1][0] * s.y, m[2][0] * s.z, t.x};
        Row1 = {m[0][1] * s.x, m[1][1] * s.y, m[2][1] * s.z, t.y};
        Row2 = {m[0][2] * s.x, m[1][2] * s.y, m[2][2] * s.z, t.z};
    }
    glm::mat4 Matrix() const {
        glm::mat4 m(1.0f);
        for (int c = 0; c < 4; ++c) {
            m[c][0] = Row0[c];
            m[c][1] = Row1[c];
            m[c][2] = Row2[c];
        }
        return m;
    }
    glm::vec3 Position() const { return {Row0.w, Row1.w, Row2.w}; }
};
static_assert(sizeof(InstanceData) == 80, "the instance layout is shared with the shaders");

/// A rectangle of the screen in pixels, origin bottom left.
struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const PixelRect&) const = default;
};

}  // namespace vesk
