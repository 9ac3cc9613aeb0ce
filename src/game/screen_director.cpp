/*
 * Plays a fixed script of taps against a count of its own updates, then forces the wanted screen
 * open. A tap spans two updates: the press goes out in one and the release takes up the next,
 * which does nothing else. Start stops before the first tap and Choice after it; the other targets
 * go on to Open, which hurts the hero, queues events or calls the menu directly.
 */
#include "game/screen_director.h"

#include "characters/player_script.h"
#include "game/game_manager.h"
#include "gameplay/skill_info.h"
#include "platform/input/input.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "run/event_handler.h"
#include "services/remote_manager.h"
#include "ui/screen_services.h"
#include "ui/ui_ingame_menu_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_screens.h"
#include "ui/ui_upgrade_menu_manager.h"

namespace vesk {

namespace {
// Counts of updates from 0. Keep neighbouring steps at least two apart, because the update after a
// tap only releases it and a step due then would be skipped.
constexpr int kFirstTouch = 4;
constexpr int kPick = 10;
constexpr int kGo = 16;
// This is update 76; the claim's tap follows at 112, inside the 140 of kFramesNeeded.
constexpr int kOpen = kGo + 60;
}  // namespace

// The order must match ShownScreen, since Parse casts the index: "chest" is at index 9, which is
// ShownScreen::Chest.
const std::vector<std::string>& ScreenDirector::Names() {
    static const std::vector<std::string> names{"start",  "choice", "hud",     "levelup", "rewarded", "pause",
                                                "revive", "fail",   "success", "chest",   "claim"};
    return names;
}

// Matches the whole name, case included; on failure the output keeps its value.
bool ScreenDirector::Parse(std::string_view name, ShownScreen& out) {
    const auto& n = Names();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) {
            out = static_cast<ShownScreen>(i);
            return true;
        }
    return false;
}

void ScreenDirector::Tap(glm::vec2 at) {
    Input::Current().Push(InputEvent::PointerMove(at));
    Input::Current().Push(InputEvent::PointerDown(at));
    // Only one release can be pending, so a second tap in the same update would overwrite the
    // first one's position.
    _release = true;
    _at = at;
}

void ScreenDirector::TapButton(const UiButton* b) {
    if (!b || !b->GetEntity().ActiveInHierarchy()) return;
    // The layout is brought up to date first, so that the tap lands where the button now is.
    UiSystem::Of(GetScene()).UpdateLayout();
    Tap(b->Rect()->ScreenPosition());
}

void ScreenDirector::OnUpdate() {
    // Counted before the early returns, so updates spent on a release still advance the script.
    const int f = _frame++;
    if (_release) {
        Input::Current().Push(InputEvent::PointerUp(_at));
        _release = false;
        return;
    }
    if (Target == ShownScreen::Start) return;
    // Centred across and 62% along the height: a 1000 by 2000 screen gives (500, 1240).
    const glm::vec2 empty{UiScreen::Size().x * 0.5f, UiScreen::Size().y * 0.62f};
    UIManager* flow = GetScene().FindComponent<UIManager>(true);
    if (!flow) return;
    if (f == kFirstTouch) Tap(empty);
    if (Target == ShownScreen::Choice) return;
    if (f == kPick && flow->upgradeMenu) TapButton(flow->upgradeMenu->Buttons.front()->button);
    if (f == kGo) Tap(empty);
    if (f == kOpen) Open();
    // The success screen is up a second after the boss falls; the claim's coins then fly for
    // about a second, so the default frames end mid-burst.
    if (Target == ShownScreen::Claim && f == kOpen + 36)
        if (UISuccessMenuManager* success = GetScene().FindComponent<UISuccessMenuManager>(true))
            TapButton(success->rewardedButton);
}

void ScreenDirector::Open() {
    Scene& scene = GetScene();
    UIManager* flow = scene.FindComponent<UIManager>(true);
    GameManager* game = scene.FindComponent<GameManager>(true);
    PlayerScript* hero = game ? game->Player() : nullptr;
    EventHandler* events = scene.FindComponent<EventHandler>();
    // Open is called on one update only, so when something is absent here the screen is not tried
    // again.
    if (!flow || !hero || !events) return;
    UIIngameMenuManager* hud = flow->ingameMenu;
    switch (Target) {
        case ShownScreen::Hud:
            // Hurt and part-way to the next level, so that the bars show values in between.
            hero->SetCanTakeDamage(true);
            // With a maximum of 100 health this deals 40 damage.
            hero->ApplyDamage(static_cast<float>(hero->MaxHp()) * 0.4f);
            hero->Xp = hero->NextXpThreshold() / 3;
            break;
        case ShownScreen::LevelUp:
            // Only the event announces the next level; the hero's own level is not changed here.
            events->AddEvent(LevelUpEvent(hero, hero->Level() + 1));
            break;
        case ShownScreen::Rewarded:
            // The offer is built from the first active skill held, so a hero without one gets no
            // pop-up.
            if (hud && !hero->ActiveSkillInfoMapping().empty()) {
                const auto& [info, skill] = hero->ActiveSkillInfoMapping().front();
                UpgradeSkillData offer;
                offer.Player = hero;
                offer.ActiveSkillInfo = info;
                offer.Level = skill->Level();
                offer.MaxLevel = info->MaxLevel();
                offer.SkillName = info->Name;
                offer.UIIcon = info->UIIcon;
                Time::SetTimeScale(0);
                hud->OpenRewardedUpgradePopUp(offer);
            }
            break;
        case ShownScreen::Pause:
            if (hud) hud->PauseButton();
            break;
        case ShownScreen::Fail:
            // Set before the fatal damage shared with Revive, so that no revive is left when the
            // hero dies. The value is static and outlives this scene.
            RemoteManager::ReviveCount = 0;
            [[fallthrough]];
        case ShownScreen::Revive:
            hero->SetCanTakeDamage(true);
            hero->ApplyDamage(1e9f);
            break;
        case ShownScreen::Chest:
            events->AddEvent(SkillChestCollectedEvent{});
            break;
        case ShownScreen::Success:
        case ShownScreen::Claim:
            // The coins come before the boss event, so they are already collected when it is
            // handled.
            hero->OnCoinCollected(40);
            events->AddEvent(BossKilledEvent{});
            break;
        // Start and Choice return earlier in OnUpdate and do not reach this switch.
        default:
            break;
    }
}

}  // namespace vesk
