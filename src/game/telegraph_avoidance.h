#pragma once
// Where the autoplay pilot should go to get out of the warning circles on the ground: a push out
// of every circle the hero stands in or near, strongest at the centre. Zero when no warning is
// near.
#include <glm/vec2.hpp>

namespace vesk {

class TelegraphAvoidance {
public:
    /// Distance beyond a circle's edge at which the hero still feels its push.
    static constexpr float kMargin = 2.5f;

    /// The push for a hero at `hero` (ground x, z); about length 1 deep inside one circle.
    static glm::vec2 Push(const glm::vec2& hero);
};

}  // namespace vesk
