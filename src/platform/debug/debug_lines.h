#pragma once
// Coloured line segments for development drawing. Class-wide and pre-reserved: while drawing is
// off (the default) every call returns at once, and while it is on the buffer does not grow during
// play; lines past the budget are dropped and counted instead.
#include <cstdint>
#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vesk {

struct DebugLine {
    glm::vec3 Start{0.0f};
    glm::vec3 End{0.0f};
    glm::vec4 Color{1.0f};
    /// Game time until which the line stays; a line added with no duration lasts one frame.
    double ExpiresAt = 0;
    bool Timed = false;
};

class DebugLines {
public:
    static constexpr int DefaultCapacity = 16384;

    static bool Enabled() { return s_enabled; }
    /// Turning drawing on reserves the buffer (DefaultCapacity lines unless Reserve said otherwise).
    static void SetEnabled(bool enabled);
    /// Sets the line budget; existing lines beyond it are dropped.
    static void Reserve(int capacity);
    static int Capacity();

    /// One segment from a to b; `duration` > 0 keeps it for that many seconds of game time.
    static void AddLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color, float duration = 0);
    /// A segment from origin along dir (dir's length).
    static void AddRay(const glm::vec3& origin, const glm::vec3& dir, const glm::vec4& color,
                       float duration = 0) {
        if (!s_enabled) return;
        AddLine(origin, origin + dir, color, duration);
    }

    /// The lines to draw this frame, in the order they were added.
    static std::span<const DebugLine> Lines();
    /// Called once per frame after drawing: drops one-frame lines and lines whose time ran out.
    /// If a frame passes without it, the first call of the next frame does the same, so lines of
    /// earlier frames never pile up.
    static void EndFrame();
    static void Clear();

    /// Lines refused because the budget was full (since start or the last ResetDropped).
    static std::uint64_t DroppedCount();
    static void ResetDropped();

private:
    static inline bool s_enabled = false;
};

}  // namespace vesk
