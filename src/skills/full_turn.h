#pragma once
// Angles that keep growing (orbits, turning spawn directions) are brought back into one turn.
#include <cmath>

namespace vesk {

class FullTurn {
public:
    static constexpr float kTwoPi = 6.28318530718f;

    /// An angle above 2 pi comes back into (0, 2 pi] as repeated subtraction of 2 pi would bring it,
    /// but in one step however many turns it is past. A non-finite angle (a turning period of 0)
    /// becomes 0 instead of never coming back.
    static float Wrap(float angle) {
        if (!std::isfinite(angle)) return 0.0f;
        if (angle > kTwoPi) {
            angle = std::fmod(angle, kTwoPi);
            if (angle == 0.0f) angle = kTwoPi;
        }
        return angle;
    }
};

}  // namespace vesk
