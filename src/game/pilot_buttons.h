#pragma once
// The autoplay pilot's hands on the screens: it taps what a player would tap, through the input
// path (a pointer press one frame, the release the next): the empty screen to start, the offer
// it prefers, revive, the rewarded pop-ups' claim buttons, continue on the pause screen, and the
// end screens' buttons back to a new run.
#include <glm/vec2.hpp>

namespace vesk {

class Scene;
class Input;
class UiButton;

class PilotButtons {
public:
    /// Frames between two taps, so that each screen has reacted before the next one.
    static constexpr int kTapSpacing = 6;

    /// Pushes this frame's pointer events (none, a press or a release).
    void Produce(Scene& scene, Input& input);
    int Taps() const { return _taps; }

private:
    bool Tap(Input& input, glm::vec2 at);
    bool TapButton(Scene& scene, Input& input, const UiButton* button);
    bool _down = false;
    glm::vec2 _at{0.0f};
    int _wait = 0;
    int _taps = 0;
};

}  // namespace vesk
