#pragma once
// The development layer of the in-house library: logging that is silent unless development logging
// is on, and gizmo drawing calls that queue an action on VeskGizmoHelper while debug drawing is on
// (and do nothing otherwise).
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/base/inplace_function.h"

/// The source text of an expression, e.g. VESK_NAMEOF(player.Health) is "player.Health". The
/// expression is checked by the compiler but not evaluated.
#define VESK_NAMEOF(expr) ((void)sizeof((expr)), ::std::string_view(#expr))

namespace vesk {

struct MeshData;
struct VeskTransform;

class VeskDebug {
public:
    /// VeskGizmoHelper empties its gizmo list after each gizmo pass.
    static inline bool gizmosClear = true;

    static bool LoggingEnabled() { return s_logging; }
    static void SetLoggingEnabled(bool enabled) { s_logging = enabled; }

    static void Log(std::string_view message);
    /// `level` is a detail level; lines above it are still written (kept for call compatibility).
    static void LogVariable(std::string_view message, int level = 1);

    /// "row: <row>, column: <column>" of any value with `row` and `column` fields.
    template <class P>
    static std::string DebugMatrixPosition(const P& input) {
        return "row: " + std::to_string(input.row) + ", column: " + std::to_string(input.column);
    }

    static void DrawCube(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
    static void DrawWireCube(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
    static void DrawSphere(const glm::vec3& center, float radius, const glm::vec4& color);
    static void DrawWireSphere(const glm::vec3& center, float radius, const glm::vec4& color);
    /// The mesh must live until the next gizmo pass.
    static void DrawMesh(const MeshData& mesh, const VeskTransform& transform, const glm::vec4& color);
    static void DrawWireMesh(const MeshData& mesh, const VeskTransform& transform, const glm::vec4& color);
    static void DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    /// Two lines: centre -/+ (size, 0, size) and centre -/+ (-size, size / 2, size).
    static void Cross(const glm::vec3& center, float size, const glm::vec4& color);
    /// `resolution` lines along the quadratic Bézier curve p0, m0, p1.
    static void DrawBezier(const glm::vec3& p0, const glm::vec3& m0, const glm::vec3& p1, int resolution,
                           const glm::vec4& color);

    /// Queues a drawing action with its colour on VeskGizmoHelper; nothing while debug drawing is off.
    static void DrawGizmos(Action action, const glm::vec4& color);

private:
    static inline bool s_logging = false;
};

}  // namespace vesk
