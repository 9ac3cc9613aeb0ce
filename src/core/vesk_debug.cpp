/*
 * Gates log messages behind s_logging and turns shape calls into deferred drawing. A shape call
 * captures its arguments in a closure and passes it with a colour to DrawGizmos, which queues it
 * on VeskGizmoHelper. The GizmoPen calls therefore run later, in the helper's gizmo pass, so the
 * closures hold copies of their arguments, apart from meshes.
 */
#include "core/vesk_debug.h"

#include <utility>

#include "core/gizmo_pen.h"
#include "core/vesk_extension.h"
#include "core/vesk_gizmo_helper.h"
#include "core/vesk_transform.h"
#include "platform/base/log.h"
#include "platform/debug/debug_lines.h"
#include "platform/scene/engine.h"

namespace vesk {

void VeskDebug::Log(std::string_view message) {
    if (s_logging) ::vesk::Log::Info(message);
}

void VeskDebug::LogVariable(std::string_view message, int /*level*/) {
    if (s_logging) ::vesk::Log::Info(message);
}

void VeskDebug::DrawGizmos(Action action, const glm::vec4& color) {
    // Callers may come here directly, so the switch is tested here as well as in the shape calls.
    // Without a current engine the action is dropped, not queued.
    if (!DebugLines::Enabled() || !Engine::HasCurrent()) return;
    VeskGizmoHelper::Instance().GizmosAdd(GizmosData{std::move(action), color});
}

void VeskDebug::DrawCube(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    // DrawGizmos makes the same test, but returning here first avoids building the closure while
    // debug drawing is off.
    if (!DebugLines::Enabled()) return;
    DrawGizmos([center, size] { GizmoPen::WireBox(center, size); }, color);
}
void VeskDebug::DrawWireCube(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    if (!DebugLines::Enabled()) return;
    DrawGizmos([center, size] { GizmoPen::WireBox(center, size); }, color);
}
void VeskDebug::DrawSphere(const glm::vec3& center, float radius, const glm::vec4& color) {
    if (!DebugLines::Enabled()) return;
    DrawGizmos([center, radius] { GizmoPen::WireSphere(center, radius); }, color);
}
void VeskDebug::DrawWireSphere(const glm::vec3& center, float radius, const glm::vec4& color) {
    if (!DebugLines::Enabled()) return;
    DrawGizmos([center, radius] { GizmoPen::WireSphere(center, radius); }, color);
}
void VeskDebug::DrawMesh(const MeshData& mesh, const VeskTransform& transform, const glm::vec4& color) {
    if (!DebugLines::Enabled()) return;
    // The transform is copied, so later changes to it do not show, but only the mesh's address is
    // kept. While gizmosClear is off the entry stays queued and is drawn again, so the mesh must
    // then outlive those later passes too.
    DrawGizmos([m = &mesh, transform] { GizmoPen::WireMesh(*m, transform); }, color);
}
void VeskDebug::DrawWireMesh(const MeshData& mesh, const VeskTransform& transform, const glm::vec4& color) {
    if (!DebugLines::Enabled()) return;
    DrawGizmos([m = &mesh, transform] { GizmoPen::WireMesh(*m, transform); }, color);
}
void VeskDebug::DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    if (!DebugLines::Enabled()) return;
    DrawGizmos([from, to] { GizmoPen::Line(from, to); }, color);
}
void VeskDebug::Cross(const glm::vec3& center, float size, const glm::vec4& color) {
    if (!DebugLines::Enabled()) return;
    DrawGizmos(
        [center, size] {
            // With size 2 the first line runs from centre - (2, 0, 2) to centre + (2, 0, 2), and
            // the second from centre + (2, -1, -2) to centre + (-2, 1, 2), so only the second one
            // tilts in y.
            const glm::vec3 a(size, 0, size);
            const glm::vec3 b(-size, size / 2, size);
            GizmoPen::Line(center - a, center + a);
            GizmoPen::Line(center - b, center + b);
        },
        color);
}
void VeskDebug::DrawBezier(const glm::vec3& p0, const glm::vec3& m0, const glm::vec3& p1, int resolution,
                           const glm::vec4& color) {
    if (!DebugLines::Enabled()) return;
    DrawGizmos(
        [p0, m0, p1, resolution] {
            // With resolution 4 the pieces cover t = 0 to 0.25, 0.25 to 0.5 and so on up to
            // exactly 1. A resolution of zero or less draws nothing and never reaches the
            // division.
            for (int i = 0; i < resolution; ++i) {
                const float t0 = static_cast<float>(i) / static_cast<float>(resolution);
                const float t1 = static_cast<float>(i + 1) / static_cast<float>(resolution);
                GizmoPen::Line(VeskExtension::GetPointOnBezier(p0, m0, p1, t0),
                               VeskExtension::GetPointOnBezier(p0, m0, p1, t1));
            }
        },
        color);
}

}  // namespace vesk
