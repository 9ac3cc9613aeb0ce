/*
 * Turns a playback time into a frame or an interpolated bone pose; both FrameAt and Sample pass
 * the time through WrapTime first.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace vesk {

float AnimationClip::WrapTime(float t) const {
    const float len = Length();
    if (len <= 0) return 0;
    if (Loop) {
        // fmod keeps the sign of `t`, so a negative time is shifted up by one length: -0.25 in a
        // one-second clip becomes 0.75.
        t = std::fmod(t, len);
        return t < 0 ? t + len : t;
    }
    return std::clamp(t, 0.0f, len);
}

int AnimationClip::FrameAt(float t) const {
    const int n = FrameCount();
    if (n <= 1) return 0;
    // Rounds to the nearest frame: 0.06 s at 30 frames per second gives 1.8 + 0.5, so frame 2.
    const int f = static_cast<int>(std::floor(WrapTime(t) * FrameRate + 0.5f));
    return std::clamp(f, 0, n - 1);
}

void AnimationClip::Sample(int track, float t, glm::quat& rotation, glm::vec3& position) const {
    const BoneTrack& tr = Tracks[static_cast<std::size_t>(track)];
    const int n = static_cast<int>(tr.Rotations.size());
    if (n == 0) return;
    const float f = WrapTime(t) * FrameRate;
    const int a = std::clamp(static_cast<int>(std::floor(f)), 0, n - 1);
    // On the last frame both ends are the same, so the pose holds.
    const int b = std::min(a + 1, n - 1);
    const float w = std::clamp(f - static_cast<float>(a), 0.0f, 1.0f);
    rotation =
        glm::slerp(tr.Rotations[static_cast<std::size_t>(a)], tr.Rotations[static_cast<std::size_t>(b)], w);
    if (!tr.Positions.empty())
        position =
            glm::mix(tr.Positions[static_cast<std::size_t>(a)], tr.Positions[static_cast<std::size_t>(b)], w);
}

int AnimationClip::FindTrack(std::string_view path) const {
    for (std::size_t i = 0; i < Tracks.size(); ++i)
        if (Tracks[i].Path == path) return static_cast<int>(i);
    return -1;
}

}  // namespace vesk
