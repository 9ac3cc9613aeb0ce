/*
 * Turns debug shapes into lines and rays for DebugLines, or stores them in static lists shared by
 * the whole program. Boxes, circles and axes break down into the simpler calls, which pass the
 * permanent flag on. DisplayPermanent has to run each frame for stored shapes to stay visible.
 */
#include "core/draw_helper.h"

#include <cmath>

#include "platform/debug/debug_lines.h"
#include "platform/scene/transform.h"

namespace vesk {

void DrawHelper::DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& color,
                          bool permanent) {
    if (!DebugLines::Enabled()) return;
    if (permanent)
        _lines.push_back(Shape{start, end, color});
    else
        DebugLines::AddLine(start, end, color);
}

void DrawHelper::DrawRay(const glm::vec3& origin, const glm::vec3& dir, const glm::vec4& color,
                         bool permanent) {
    if (!DebugLines::Enabled()) return;
    if (permanent)
        _rays.push_back(Shape{origin, dir, color});
    else
        DebugLines::AddRay(origin, dir, color);
}

void DrawHelper::DrawAABB(const glm::vec3& min, const glm::vec3& max, const glm::vec4& color,
                          bool permanent) {
    if (!DebugLines::Enabled()) return;
    if (permanent) {
        // Stored whole as two corners; the edges are worked out anew at each display.
        _bbs.push_back(Shape{min, max, color});
        return;
    }
    // Corners 0-3 go round the bottom and 4-7 round the top in the same order, so corner i + 4
    // lies straight above corner i.
    const glm::vec3 c[8] = {
        {min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, min.y, max.z}, {min.x, min.y, max.z},
        {min.x, max.y, min.z}, {max.x, max.y, min.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z},
    };
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the loop: for i = 3 the edge runs from corner 3 back to corner 0.
        DebugLines::AddLine(c[i], c[(i + 1) % 4], color);          // bottom
        DebugLines::AddLine(c[4 + i], c[4 + (i + 1) % 4], color);  // top
        DebugLines::AddLine(c[i], c[4 + i], color);                // upright
    }
}

void DrawHelper::DrawPointAsBox(const glm::vec3& pos, float sideLength, const glm::vec4& color,
                                bool permanent) {
    const glm::vec3 s(sideLength * 0.5f);
    DrawAABB(pos - s, pos + s, color, permanent);
}

void DrawHelper::DrawBox(const glm::vec3& pos, const glm::vec3& dim, const glm::vec4& color, bool permanent) {
    DrawAABB(pos - dim * 0.5f, pos + dim * 0.5f, color, permanent);
}

void DrawHelper::DrawCircle(const glm::vec3& center, float radius, int segmentCount, const glm::vec4& color,
                            bool permanent) {
    // The count check also keeps the division below from dividing by zero.
    if (!DebugLines::Enabled() || segmentCount < 1) return;
    // Angle per chord in radians: 4 segments give about 1.571, a quarter turn.
    const float a = 2.0f * 3.14159265358979f / static_cast<float>(segmentCount);
    for (int b = 0; b <= segmentCount; ++b) {
        const float t0 = a * static_cast<float>(b);
        const float t1 = a * static_cast<float>(b + 1);
        DrawLine(center + glm::vec3(std::cos(t0), 0, std::sin(t0)) * radius,
                 center + glm::vec3(std::cos(t1), 0, std::sin(t1)) * radius, color, permanent);
    }
}

void DrawHelper::DrawTransform(const Transform& transform, float scale, bool permanent) {
    if (!DebugLines::Enabled()) return;
    const glm::vec3 p = transform.Position();
    DrawRay(p, transform.Right() * scale, {1, 0, 0, 1}, permanent);
    DrawRay(p, transform.Forward() * scale, {0, 1, 0, 1}, permanent);
    DrawRay(p, transform.Up() * scale, {0, 0, 1, 1}, permanent);
}

// Works even while drawing is off; otherwise shapes stored earlier would reappear once it is on
// again.
void DrawHelper::Reset() {
    _bbs.clear();
    _lines.clear();
    _rays.clear();
}

void DrawHelper::DisplayPermanent() {
    if (!DebugLines::Enabled()) return;
    // The false matters: true would append to _bbs while this loop walks it, invalidating its
    // iterators.
    for (const Shape& s : _bbs) DrawAABB(s.A, s.B, s.Color, false);
    for (const Shape& s : _lines) DebugLines::AddLine(s.A, s.B, s.Color);
    for (const Shape& s : _rays) DebugLines::AddRay(s.A, s.B, s.Color);
}

}  // namespace vesk
