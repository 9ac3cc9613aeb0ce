#include "game/pilot_buttons.h"

#include <vector>

#include "characters/player_script.h"
#include "game/autoplay_pilot.h"
#include "platform/input/input.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "ui/ui_ingame_menu_manager.h"
#include "ui/ui_main_menu_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_screens.h"
#include "ui/ui_skill_chest_manager.h"
#include "ui/ui_upgrade_menu_manager.h"

namespace vesk {

namespace {
bool Shown(const UiButton* b) {
    return b && b->GetEntity().ActiveInHierarchy() && b->IsInteractable();
}

/// The offer button a pilot takes: the one showing the offer its priority prefers (see
/// AutoplayPilot::ChooseOffer), else the first shown.
const UiButton* PreferredOffer(const UIUpgradeMenuManager& menu) {
    std::vector<OfferCandidate> shown;
    std::vector<const UiButton*> buttons;
    shown.reserve(menu.Buttons.size());
    buttons.reserve(menu.Buttons.size());
    for (const UIUpgradeButton* b : menu.Buttons) {
        if (!b || !Shown(b->button)) continue;
        const UpgradeSkillData& offer = b->UpgradeSkillData;
        OfferCandidate c;
        c.Active = offer.ActiveSkillInfo;
        c.Passive = offer.PassiveSkillInfo;
        c.Level = offer.Level;
        shown.push_back(c);
        buttons.push_back(b->button);
    }
    if (buttons.empty()) return nullptr;
    const int pick = AutoplayPilot::ChooseOffer(shown);
    return pick >= 0 && pick < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(pick)]
                                                                : buttons.front();
}
}  // namespace

bool PilotButtons::Tap(Input& input, glm::vec2 at) {
    input.Push(InputEvent::PointerMove(at));
    input.Push(InputEvent::PointerDown(at));
    _down = true;
    _at = at;
    ++_taps;
    return true;
}

bool PilotButtons::TapButton(Scene& scene, Input& input, const UiButton* button) {
    if (!Shown(button)) return false;
    UiSystem::Of(scene).UpdateLayout();
    const UiRect* r = button->Rect();
    if (!r || !r->LaidOut()) return false;
    return Tap(input, r->ScreenPosition());
}

void PilotButtons::Produce(Scene& scene, Input& input) {
    if (_down) {
        input.Push(InputEvent::PointerUp(_at));
        _down = false;
        _wait = kTapSpacing;
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    // The offline earnings pop-up of the main menu takes every touch while it is open (it shows
    // when the game starts after an hour or more away): claimed as a player who watches no ad.
    if (const UIMainMenuManager* menu = scene.FindComponent<UIMainMenuManager>(true);
        menu && menu->OfflineEarningsShowing()) {
        TapButton(scene, input, menu->claimButton);
        return;
    }
    const UIManager* flow = scene.FindComponent<UIManager>(true);
    if (!flow) return;
    if (const UIFailMenuManager* fail = scene.FindComponent<UIFailMenuManager>(true); fail && fail->IsOn()) {
        TapButton(scene, input, fail->tryAgainButton);
        return;
    }
    if (const UISuccessMenuManager* s = scene.FindComponent<UISuccessMenuManager>(true); s && s->IsOn()) {
        if (!TapButton(scene, input, s->rewardedButton)) TapButton(scene, input, s->continueButton);
        return;
    }
    if (const UISkillChestManager* chest = scene.FindComponent<UISkillChestManager>(true);
        chest && chest->IsOn()) {
        // As a player who watches no advertisement for the other two: the main reward.
        TapButton(scene, input, chest->getOneButton);
        return;
    }
    if (const UIIngameMenuManager* hud = flow->ingameMenu) {
        if (hud->RevivePopUpOpen()) {
            TapButton(scene, input, hud->reviveButton);
            return;
        }
        if (hud->RewardedUpgradePopUpOpen()) {
            TapButton(scene, input, hud->claimButton);
            return;
        }
    }
    if (const UIPauseMenuManager* pause = flow->pauseMenu; pause && pause->IsOn()) {
        TapButton(scene, input, pause->continueButton);
        return;
    }
    if (flow->upgradeMenu && flow->UpgradeMenuOpen()) {
        TapButton(scene, input, PreferredOffer(*flow->upgradeMenu));
        return;
    }
    if (flow->WaitingForTouch()) {
        // An empty spot: the middle of the screen's lower half, or near it.
        UiSystem& ui = UiSystem::Of(scene);
        ui.UpdateLayout();
        const glm::vec2 size = UiScreen::Size();
        for (float f : {0.3f, 0.2f, 0.45f, 0.6f}) {
            const glm::vec2 at{size.x * 0.5f, size.y * f};
            if (!ui.IsOverUi(at)) {
                Tap(input, at);
                return;
            }
        }
    }
}

}  // namespace vesk
