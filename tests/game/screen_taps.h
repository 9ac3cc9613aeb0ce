#pragma once
// Taps on the run scene's screens through the input path, as a player's finger would: a press in
// one frame and the release in the next.
#include <functional>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "ui/ui_manager.h"
#include "ui/ui_upgrade_menu_manager.h"

namespace vesk::test {

inline void TapAt(const std::function<void()>& step, glm::vec2 at) {
    Input::Current().Push(InputEvent::PointerMove(at));
    Input::Current().Push(InputEvent::PointerDown(at));
    step();
    Input::Current().Push(InputEvent::PointerUp(at));
    step();
}

/// The button's centre on the screen, after a layout pass.
inline glm::vec2 ButtonCentre(Scene& scene, const UiButton& b) {
    UiSystem::Of(scene).UpdateLayout();
    return b.Rect()->ScreenPosition();
}

/// From a freshly loaded run: the first touch, the first offer shown, the touch that starts time.
inline void StartRunThroughScreens(Scene& scene, const std::function<void()>& step, glm::vec2 emptySpot) {
    TapAt(step, emptySpot);
    UIManager* flow = scene.FindComponent<UIManager>(true);
    UiButton* first = flow && flow->upgradeMenu ? flow->upgradeMenu->Buttons.front()->button : nullptr;
    if (!first) return;
    TapAt(step, ButtonCentre(scene, *first));
    TapAt(step, emptySpot);
}

}  // namespace vesk::test
