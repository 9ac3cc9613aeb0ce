/*
 * Turns shapes into debug lines in the shared pen colour, which is read at each call, so a colour
 * change affects only later shapes. The sphere and mesh are broken into lines here, while the box
 * goes through DrawHelper. Those two loops are skipped when debug lines are off.
 */
#include "core/gizmo_pen.h"

#include <cmath>

#include "core/draw_helper.h"
#include "core/vesk_transform.h"
#include "platform/debug/debug_lines.h"
#include "platform/geometry/mesh_data.h"

namespace vesk {

void GizmoPen::Line(const glm::vec3& from, const glm::vec3& to) {
    DebugLines::AddLine(from, to, s_color);
}

void GizmoPen::WireBox(const glm::vec3& center, const glm::vec3& size) {
    DrawHelper::DrawAABB(center - size * 0.5f, center + size * 0.5f, s_color, false);
}

void GizmoPen::WireSphere(const glm::vec3& center, float radius) {
    if (!DebugLines::Enabled()) return;
    const float step = 2.0f * 3.14159265358979f / SphereSegments;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 prev{};
        // Steps of 15 degrees: the 25 points give 24 lines per circle, with k = 0 only setting the
        // start and k = 24 closing the loop.
        for (int k = 0; k <= SphereSegments; ++k) {
            const float c = std::cos(step * static_cast<float>(k)) * radius;
            const float s = std::sin(step * static_cast<float>(k)) * radius;
            const glm::vec3 p = axis == 0   ? glm::vec3(c, s, 0)
                                : axis == 1 ? glm::vec3(0, c, s)
                                            : glm::vec3(c, 0, s);
            if (k > 0) DebugLines::AddLine(center + prev, center + p, s_color);
            prev = p;
        }
    }
}

void GizmoPen::WireMesh(const MeshData& mesh, const VeskTransform& transform) {
    if (!DebugLines::Enabled()) return;
    const auto& v = mesh.vertices;
    const auto& idx = mesh.indices;
    // The bound drops one or two leftover indices: 7 indices give two triangles. An edge shared by
    // two triangles is drawn twice.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (idx[t] >= v.size() || idx[t + 1] >= v.size() || idx[t + 2] >= v.size())
            continue;  // broken triangle
        const glm::vec3 a = transform.TransformPoint(v[idx[t]]);
        const glm::vec3 b = transform.TransformPoint(v[idx[t + 1]]);
        const glm::vec3 c = transform.TransformPoint(v[idx[t + 2]]);
        DebugLines::AddLine(a, b, s_color);
        DebugLines::AddLine(b, c, s_color);
        DebugLines::AddLine(c, a, s_color);
    }
}

}  // namespace vesk
