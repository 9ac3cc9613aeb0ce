#pragma once
// Brings a run to one of its screens for a picture of it (the --screen option and the screens'
// image tests): it taps through the start like a player (first touch, the first offer, the touch
// that starts time), lets the run play two seconds, then opens the screen asked for and holds it.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/vesk_component.h"

namespace vesk {

enum class ShownScreen : int {
    Start = 0,     ///< the frozen start with the title and the controls hint
    Choice = 1,    ///< the starting-skill choice
    Hud = 2,       ///< the running game's heads-up display
    LevelUp = 3,   ///< a level-up's offers
    Rewarded = 4,  ///< the rewarded extra upgrade
    Pause = 5,
    Revive = 6,
    Fail = 7,
    Success = 8,
    Chest = 9,   ///< the skill chest with its rewards revealed
    Claim = 10,  ///< the success screen with its claim watched: the bonus coins in flight
};

class ScreenDirector : public VeskComponent {
    VESK_COMPONENT(ScreenDirector)
public:
    ShownScreen Target = ShownScreen::Hud;

    /// The names the option takes, in enum order ("start", "choice", "hud", ...).
    static const std::vector<std::string>& Names();
    static bool Parse(std::string_view name, ShownScreen& out);
    /// Frames after which every screen is up (the run's own frames before the first touch aside).
    static constexpr int kFramesNeeded = 140;

    void OnUpdate() override;

private:
    void Tap(glm::vec2 at);
    void TapButton(const class UiButton* b);
    void Open();
    int _frame = 0;
    bool _release = false;
    glm::vec2 _at{0.0f};
};

}  // namespace vesk
