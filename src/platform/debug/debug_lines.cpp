/*
 * Holds one process-wide list of segments and thins it out as frames pass. AddLine and Lines reach
 * the list through Current, which purges when the frame count has moved since the last purge,
 * while EndFrame purges regardless. Switching off empties the list, and AddLine then returns
 * before touching it. The capacity bounds the list, and refusals are counted until ResetDropped.
 */
#include "platform/debug/debug_lines.h"

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {
// Times are compared with the same small tolerance as routine waits, so that a line of 1 s added
// at frame 0 is gone after exactly 30 steps of 1/30 s.
constexpr double kTimeEpsilon = 1e-6;

struct Buffer {
    std::vector<DebugLine> lines;
    int capacity = DebugLines::DefaultCapacity;
    std::uint64_t dropped = 0;
    std::int64_t frame = -1;  // the frame of the last purge
    bool warned = false;
};
Buffer& B() {
    static Buffer b;
    return b;
}

// Compacts in place: w never passes r, so survivors keep their order and nothing is allocated.
// Lines that are not Timed fail the test whatever their ExpiresAt, which is how they last one
// frame.
void Purge(Buffer& b) {
    b.frame = Time::FrameCount();
    auto& lines = b.lines;
    if (lines.empty()) return;
    const double now = Time::GameTime() + kTimeEpsilon;
    std::size_t w = 0;
    for (std::size_t r = 0; r < lines.size(); ++r)
        if (lines[r].Timed && now < lines[r].ExpiresAt) lines[w++] = lines[r];
    lines.resize(w);
}

// Lines of an earlier frame go when a new frame first touches the buffer.
Buffer& Current() {
    Buffer& b = B();
    if (b.frame != Time::FrameCount()) Purge(b);
    return b;
}
}  // namespace

void DebugLines::SetEnabled(bool enabled) {
    s_enabled = enabled;
    if (enabled)
        B().lines.reserve(static_cast<std::size_t>(B().capacity));
    else
        B().lines.clear();
}

void DebugLines::Reserve(int capacity) {
    Buffer& b = B();
    b.capacity = capacity < 0 ? 0 : capacity;
    // Lowering the budget keeps the oldest lines and cuts the newest.
    if (static_cast<int>(b.lines.size()) > b.capacity) b.lines.resize(static_cast<std::size_t>(b.capacity));
    if (s_enabled) b.lines.reserve(static_cast<std::size_t>(b.capacity));
}

int DebugLines::Capacity() {
    return B().capacity;
}

void DebugLines::AddLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color, float duration) {
    if (!s_enabled) return;
    Buffer& buf = Current();
    if (static_cast<int>(buf.lines.size()) >= buf.capacity) {
        ++buf.dropped;
        // Warns once; only ResetDropped arms the warning again, so a full buffer does not flood
        // the log.
        if (!buf.warned) {
            buf.warned = true;
            Log::Warning("debug lines: budget of " + std::to_string(buf.capacity) +
                         " lines is full; further lines are dropped");
        }
        return;
    }
    DebugLine line;
    line.Start = a;
    line.End = b;
    line.Color = color;
    line.Timed = duration > 0;
    line.ExpiresAt = line.Timed ? Time::GameTime() + static_cast<double>(duration) : Time::GameTime();
    buf.lines.push_back(line);
}

// The span points into the buffer, so adding, purging or clearing lines makes it stale.
std::span<const DebugLine> DebugLines::Lines() {
    const auto& lines = Current().lines;
    return {lines.data(), lines.size()};
}

void DebugLines::EndFrame() {
    Purge(B());
}

void DebugLines::Clear() {
    B().lines.clear();
}

std::uint64_t DebugLines::DroppedCount() {
    return B().dropped;
}

void DebugLines::ResetDropped() {
    B().dropped = 0;
    B().warned = false;
}

}  // namespace vesk
