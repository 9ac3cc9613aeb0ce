#pragma once
// The shipped run scene on a 540×960 screen, with the screens' services scripted: an ad back-end
// whose rewarded advertisements the test answers, and the tuning values. Taps go through the input
// path (press one frame, release the next) at the real buttons' places.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "characters/dev_mode.h"
#include "characters/player_script.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "ui/ui_particle.h"
#include "progression/data_manager.h"
#include "run/event_handler.h"
#include "services/ad_wrapper.h"
#include "services/remote_manager.h"
#include "ui/bars.h"
#include "ui/screen_services.h"
#include "ui/ui_collected_skill.h"
#include "ui/ui_ingame_menu_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_screens.h"
#include "ui/ui_skill_chest_manager.h"
#include "ui/ui_upgrade_menu_manager.h"

namespace vesk::test {

/// Rewarded advertisements as the test wants them: ready or not, shown or not, and answered
/// (watched or skipped) when the test says so.
class ScriptedAds : public IScreenAds {
public:
    bool ready = true;
    bool shows = true;
    int shown = 0;
    RewardImpressionType lastPlacement = RewardImpressionType::rw_revive_impression;
    bool RewardedIsReady() override { return ready; }
    bool ShowRewarded(std::function<void()> w, std::function<void()> s, RewardImpressionType p) override {
        if (!shows) return false;
        ++shown;
        lastPlacement = p;
        watched = std::move(w);
        skipped = std::move(s);
        return true;
    }
    bool Pending() const { return static_cast<bool>(watched); }
    void Watch() { Answer(true); }
    void Skip() { Answer(false); }

private:
    void Answer(bool watch) {
        auto w = std::move(watched), s = std::move(skipped);
        watched = nullptr;
        skipped = nullptr;
        if (watch && w) w();
        if (!watch && s) s();
    }
    std::function<void()> watched, skipped;
};

class ScreensTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 30.0;

    void SetUp() override {
        Random::Engine().Seed(3);
        Time::Reset();
        DevMode::SetEnabled(false);
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>());
        DataManager::ResetForTests();
        ScreenServices::Reset();
        AdWrapper::SetBackendChoice(AdBackendChoice::Null);  // every reward at once
        RemoteManager::ResetDefaults();
        Input::Current().Clear();
        UiScreen::SetSize({540, 960});
        LoadGameContent(VESK_ASSETS_DIR, engine);
        RegisterGameScenes(engine, RunSceneOptions{});
        engine.LoadScene(0);
        Step(2);
        Bind();
    }
    void TearDown() override {
        Input::Current().Clear();
        ScreenServices::Reset();
        RemoteManager::ResetDefaults();
        AdWrapper::SetBackendChoice(AdBackendChoice::Scene);
        Time::SetTimeScale(1);
        DataManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
    }
    void UseScriptedAds() { ScreenServices::SetAds(&ads); }
    void Bind() {
        Scene& s = engine.ActiveScene();
        flow = s.FindComponent<UIManager>(true);
        ASSERT_NE(flow, nullptr);
        hud = flow->ingameMenu;
        offers = flow->upgradeMenu;
        game = s.FindComponent<GameManager>(true);
        success = s.FindComponent<UISuccessMenuManager>(true);
        ASSERT_TRUE(hud && offers && game && success && flow->failMenu && flow->pauseMenu);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(kDt)) << engine.FailureMessage();
    }
    /// Frames covering `seconds` (of real time; of game time too while it runs at scale 1).
    static int Frames(double seconds) { return static_cast<int>(seconds / kDt + 0.5); }

    void TapAt(glm::vec2 at) {
        Input::Current().Push(InputEvent::PointerMove(at));
        Input::Current().Push(InputEvent::PointerDown(at));
        Step();
        Input::Current().Push(InputEvent::PointerUp(at));
        Step();
    }
    glm::vec2 Centre(const UiButton& b) {
        UiSystem::Of(engine.ActiveScene()).UpdateLayout();
        return b.Rect()->ScreenPosition();
    }
    /// A tap on the button where it is on the screen (it must be there to be hit).
    void Tap(const UiButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->GetEntity().ActiveInHierarchy()) << b->GetEntity().Name() << " is not shown";
        TapAt(Centre(*b));
    }
    /// The time scale as the next frame will have it.
    static bool Frozen() { return Time::PendingTimeScale() == 0.0f; }
    /// A spot with no widget on it.
    glm::vec2 Empty() const { return {270, 300}; }
    PlayerScript& Hero() { return *game->Player(); }
    UiButton* OfferButton(int i) { return offers->Buttons[static_cast<std::size_t>(i)]->button; }
    bool Shown(const Entity* e) const { return e && e->ActiveInHierarchy(); }
    bool OffersOpen() const { return Shown(&offers->GetEntity()); }

    /// The first touch, the first offer, the touch that starts time.
    void StartRun() {
        TapAt(Empty());
        Tap(OfferButton(0));
        TapAt(Empty());
        Step();
        ASSERT_FALSE(Frozen());
    }
    void QueueLevelUps(int n) {
        EventHandler* h = engine.ActiveScene().FindComponent<EventHandler>();
        for (int i = 0; i < n; ++i) h->AddEvent(LevelUpEvent(&Hero(), Hero().Level() + 1 + i));
    }
    void Kill() {
        Hero().SetCanTakeDamage(true);
        Hero().ApplyDamage(1e6f);
        Step();
    }
    /// The levels of every owned skill, active and passive, counted from 1.
    int OwnedLevels() {
        int n = 0;
        for (const auto& [info, skill] : Hero().ActiveSkillInfoMapping()) n += skill->Level() + 1;
        for (const auto& [info, skill] : Hero().PassiveSkillInfoMapping()) n += skill->Level() + 1;
        return n;
    }

    Engine engine;
    ScriptedAds ads;
    UIManager* flow = nullptr;
    UIIngameMenuManager* hud = nullptr;
    UIUpgradeMenuManager* offers = nullptr;
    UISuccessMenuManager* success = nullptr;
    GameManager* game = nullptr;
};

}  // namespace vesk::test
