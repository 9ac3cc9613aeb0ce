#pragma once
// An animation clip: per bone, local rotations (and optionally positions) sampled at a fixed frame
// rate. Bones are named by their path below the animated root ("Hips/Spine/Head").
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace vesk {

struct BoneTrack {
    std::string Path;
    std::vector<glm::quat> Rotations;  ///< one per frame
    std::vector<glm::vec3> Positions;  ///< empty, or one per frame
};

class AnimationClip {
public:
    std::string Name;
    float FrameRate = 30.0f;
    bool Loop = true;
    std::vector<BoneTrack> Tracks;

    int FrameCount() const { return Tracks.empty() ? 0 : static_cast<int>(Tracks[0].Rotations.size()); }
    /// Seconds from the first frame to the last.
    float Length() const {
        return FrameCount() > 1 ? static_cast<float>(FrameCount() - 1) / FrameRate : 0.0f;
    }
    /// The time inside the clip: wrapped when looping, clamped otherwise.
    float WrapTime(float t) const;
    /// The frame nearest to time t (after wrapping).
    int FrameAt(float t) const;
    /// Interpolated local pose of track i at time t; `position` is untouched when the track has none.
    void Sample(int track, float t, glm::quat& rotation, glm::vec3& position) const;
    int FindTrack(std::string_view path) const;
};

}  // namespace vesk
