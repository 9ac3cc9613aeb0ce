#pragma once
// The hero's animation states and the animator parameter they are written to. The animator is a
// component among the hero's children that implements ICharacterAnimator.
#include <string_view>

namespace vesk {

enum class AnimState : int {
    Idle = 0,
    Crawling = 1,
    Running = 2,
    RunningLeftInjured = 3,
    RunningRightInjured = 4,
    Rolling = 5,
    Jumping = 6,
    FinalPose = 7,
    Blob = 8,
    Slide = 9,
    Climb = 10,
    Cheering = 11,
    Defeated = 12,
};

/// An animator driven by integer parameters ("AnimState" for the hero).
class ICharacterAnimator {
public:
    virtual ~ICharacterAnimator() = default;
    virtual void SetInteger(std::string_view name, int value) = 0;
};

}  // namespace vesk
