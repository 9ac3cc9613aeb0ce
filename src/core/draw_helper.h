#pragma once
// Debug lines, rays, boxes, circles and transform axes. The immediate forms last one frame; the
// permanent forms are recorded and drawn by DisplayPermanent() until Reset(). Everything is a cheap
// no-op while debug drawing is off (nothing is recorded then either).
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

class Transform;

class DrawHelper {
public:
    struct Shape {
        glm::vec3 A{0.0f};
        glm::vec3 B{0.0f};
        glm::vec4 Color{1.0f};
    };

    static void DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& color,
                         bool permanent = false);
    /// From origin along dir (dir's length).
    static void DrawRay(const glm::vec3& origin, const glm::vec3& dir, const glm::vec4& color,
                        bool permanent = false);
    /// The 12 edges of the axis-aligned box.
    static void DrawAABB(const glm::vec3& min, const glm::vec3& max, const glm::vec4& color,
                         bool permanent = false);
    /// A cube of side sideLength centred on pos.
    static void DrawPointAsBox(const glm::vec3& pos, float sideLength, const glm::vec4& color,
                               bool permanent = false);
    /// A box of dimensions dim centred on pos.
    static void DrawBox(const glm::vec3& pos, const glm::vec3& dim, const glm::vec4& color,
                        bool permanent = false);
    /// segmentCount + 1 chords of the circle in the xz plane (the last retraces the first); nothing
    /// for a count below 1.
    static void DrawCircle(const glm::vec3& center, float radius, int segmentCount, const glm::vec4& color,
                           bool permanent = false);
    /// Rays along the right (red), forward (green) and up (blue) axes, each times scale.
    static void DrawTransform(const Transform& transform, float scale, bool permanent = false);

    /// Forgets every permanent shape.
    static void Reset();
    /// Draws every permanent box, line and ray for this frame.
    static void DisplayPermanent();

    static const std::vector<Shape>& PermanentLines() { return _lines; }
    static const std::vector<Shape>& PermanentRays() { return _rays; }
    static const std::vector<Shape>& PermanentBoxes() { return _bbs; }

private:
    static inline std::vector<Shape> _rays;
    static inline std::vector<Shape> _lines;
    static inline std::vector<Shape> _bbs;
};

}  // namespace vesk
