// Every in-run screen drawn for real at 540×960 on SDL's offscreen window, written as a PNG (the
// build's screenshots/screens folder keeps them for people to look at) and checked: the bars'
// fills match their values, labels are drawn, and a pop-up dims what lies below it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/interface_wiring.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "game/screen_director.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/render/host/screenshot.h"
#include "platform/render/image_io.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "progression/data_manager.h"
#include "services/ad_wrapper.h"
#include "services/remote_manager.h"
#include "ui/bars.h"
#include "ui/screen_services.h"
#include "ui/ui_ingame_menu_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_screens.h"
#include "ui/ui_upgrade_menu_manager.h"
#include "ui/widgets.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
// Renders each in-run screen to a PNG, reads the pixels back and compares them with the widgets
// that produced them. A single function resets the global services, builds a fresh engine, renders
// and returns the picture together with its scene. Small helpers then turn widget rectangles into
// pixel boxes and measure fill, ink or brightness inside them. Because those services are global,
// each picture resets them first, and the fixture puts them back after a test.
constexpr int W = 540;
constexpr int H = 960;

/// One screen's picture and the scene it was taken of.
struct Shot {
    // Owned here, so widgets found through the scene stay valid only as long as this object lives.
    std::unique_ptr<Engine> engine;
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;  ///< RGBA, rows bottom-up like the screen
    bool ok = false;

    // Four bytes a pixel, row by row from the bottom: in a picture 540 wide, x 10 and y 2 start at
    // byte (2 * 540 + 10) * 4 = 4360. Alpha is dropped. The caller must keep x and y inside the
    // picture, as nothing is checked here.
    glm::ivec3 At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    Scene& S() const { return engine->ActiveScene(); }
    template <class T>
    T* Find() const {
        return S().FindComponent<T>(true);
    }
};

// Sets up everything from scratch, so a picture doesn't depend on the one before it. On failure
// the result has `ok` false, and callers must test that before reading pixels.
Shot Take(ShownScreen screen, const std::string& name, int width = W, int height = H) {
    Shot shot;
    // A fixed seed makes random choices, such as the skills on offer, repeat from run to run.
    Random::Engine().Seed(4);
    Time::Reset();
    Input::Current().Clear();
    ScreenServices::Reset();
    AdWrapper::SetBackendChoice(AdBackendChoice::Null);
    RemoteManager::ResetDefaults();
    PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>());
    DataManager::ResetForTests();
    shot.engine = std::make_unique<Engine>();
    PrepareInterface(VESK_ASSETS_DIR);
    LoadGameContent(VESK_ASSETS_DIR, *shot.engine);
    RunSceneOptions options;
    options.screen = static_cast<int>(screen);
    RegisterGameScenes(*shot.engine, options);
    shot.engine->LoadScene(0);

    fs::create_directories(VESK_SCREENSHOT_DIR);
    const std::string file = std::string(VESK_SCREENSHOT_DIR) + "/" + name + ".png";
    // Removes an earlier run's picture, so what is read back below can only come from this one.
    fs::remove(file);
    ScreenshotOptions so;
    so.File = file;
    so.Frames = ScreenDirector::kFramesNeeded;
    so.Width = width;
    so.Height = height;
    so.ShaderDir = std::string(VESK_ASSETS_DIR) + "/shaders";
    // Refers to the heap object and not to the local `shot`, so the callback's capture holds
    // wherever the result is moved.
    Engine& engine = *shot.engine;
    // The returned pointer keeps the interface runtime alive for whoever holds it. Its type is
    // hidden behind `void`, but `shared_ptr` still destroys it properly.
    so.WhileRendering = [&engine](GlBackend& gl) -> std::shared_ptr<void> {
        return std::make_shared<InterfaceRuntime>(engine, gl, VESK_ASSETS_DIR, false);
    };
    if (RenderScreenshot(engine, so) != ExitCode::Done) return shot;
    shot.ok = ReadPng(file, shot.w, shot.h, shot.px);
    // The pixel boxes are computed from the layout, so it is brought up to date before any test
    // asks for them.
    UiSystem::Of(engine.ActiveScene()).UpdateLayout();
    return shot;
}

/// The rectangle's screen pixels (its axis-aligned bounds).
struct Box {
    int x0, y0, x1, y1;
};
// Rounds inwards, so only whole pixels count: edges at 10.2 and 20.7 give 11 and 20, with the
// upper bound excluded. Border pixels blended with the surroundings are left out. Relies on
// corners 0 and 2 being the lower left and upper right.
Box BoxOf(const UiRect& r) {
    const auto c = r.ScreenCorners();
    return {static_cast<int>(std::ceil(c[0].x)), static_cast<int>(std::ceil(c[0].y)),
            static_cast<int>(c[2].x), static_cast<int>(c[2].y)};
}
Box BoxOf(const Component& c) {
    return BoxOf(*c.GetEntity().GetComponent<UiRect>());
}

// The largest difference in any one channel: (10, 20, 30) against (15, 60, 25) gives 40.
int Distance(glm::ivec3 a, glm::ivec3 b) {
    const glm::ivec3 d = glm::abs(a - b);
    return std::max(d.x, std::max(d.y, d.z));
}
// Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128. Expects channels from 0 to 1 and
// ignores alpha.
glm::ivec3 Rgb(const glm::vec4& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

/// The share of the bar's middle row drawn in its fill colour.
float MeasuredFill(const Shot& s, const UiImage& fill) {
    const Box b = BoxOf(*fill.GetEntity().GetComponent<UiRect>());
    const int y = (b.y0 + b.y1) / 2;
    int n = 0;
    // Counts matching pixels anywhere in the row; 130 of 200 give 0.65. A difference under 24
    // still matches, which absorbs slight blending.
    for (int x = b.x0; x < b.x1; ++x) n += Distance(s.At(x, y), Rgb(fill.Color)) < 24 ? 1 : 0;
    // The lower bound of 1 avoids dividing by zero for an empty box.
    return static_cast<float>(n) / static_cast<float>(std::max(1, b.x1 - b.x0));
}

/// Pixels of the box that stand out from `background` (drawn glyphs on a plain button or panel).
int InkPixels(const Shot& s, const Box& b, glm::ivec3 background) {
    int n = 0;
    // Faint glyph edges that differ by 80 or less are not counted.
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) n += Distance(s.At(x, y), background) > 80 ? 1 : 0;
    return n;
}
int Brightest(const Shot& s, const Box& b) {
    int m = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const glm::ivec3 c = s.At(x, y);
            // Takes a pixel's weakest channel, so only near-white scores high: (255, 40, 40)
            // counts as 40. An empty box gives 0.
            m = std::max(m, std::min(c.x, std::min(c.y, c.z)));
        }
    return m;
}
/// A label on a button: some ink over the button's own colour inside the label's rectangle.
void ExpectLabel(const Shot& s, const UiButton& b, const char* what) {
    // The cast is needed because the lookup takes a mutable button; the label is only read here.
    const UiText* label = widgets::ButtonLabel(const_cast<UiButton&>(b));
    // A failed assertion leaves this helper only, and the calling test goes on.
    ASSERT_NE(label, nullptr) << what;
    const UiImage* face = b.GetEntity().GetComponent<UiImage>();
    EXPECT_GT(InkPixels(s, BoxOf(*label), Rgb(face->Color)), 60) << what << ": no label drawn";
}

class ScreensGlTest : public ::testing::Test {
protected:
    // Runs even when an assertion ended the test early, so the null advertisement back-end and the
    // altered settings don't leak into the next test.
    void TearDown() override {
        ScreenServices::Reset();
        RemoteManager::ResetDefaults();
        AdWrapper::SetBackendChoice(AdBackendChoice::Scene);
        Time::SetTimeScale(1);
        DataManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
    }
};

TEST_F(ScreensGlTest, EveryScreenIsWrittenAndTheHudBarsShowTheirValues) {
    for (std::size_t i = 0; i < ScreenDirector::Names().size(); ++i) {
        const std::string& name = ScreenDirector::Names()[i];
        SCOPED_TRACE(name);
        // The index serves as both name and screen, so the list of names must keep the order of
        // the `ShownScreen` values.
        Shot s = Take(static_cast<ShownScreen>(i), name);
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.w, W);
        EXPECT_EQ(s.h, H);
        if (name != "hud") continue;
        const PlayerBar* bar = s.Find<PlayerBar>();
        ASSERT_NE(bar, nullptr);
        for (const UiImage* fill : {bar->hpSlider, bar->expSlider}) {
            // An empty or full bar could match by accident, so the value has to lie clearly in
            // between before it is compared.
            ASSERT_GT(fill->FillAmount, 0.1f);
            ASSERT_LT(fill->FillAmount, 0.9f) << "the picture should show a bar in between";
            EXPECT_NEAR(MeasuredFill(s, *fill), fill->FillAmount, 0.02f) << fill->GetEntity().Name();
        }
    }
}

TEST_F(ScreensGlTest, OfferAndEndScreensDrawTheirLabels) {
    {
        SCOPED_TRACE("choice");
        // Each block ends the life of its picture and engine before the next one is built.
        Shot s = Take(ShownScreen::Choice, "choice");
        ASSERT_TRUE(s.ok);
        const UIUpgradeMenuManager* offers = s.Find<UIUpgradeMenuManager>();
        for (const UIUpgradeButton* b : offers->Buttons) {
            ASSERT_FALSE(b->titleText->Text.empty());
            // The title lies on the button's face, so that face's colour is the background the
            // glyphs must stand out from.
            EXPECT_GT(InkPixels(s, BoxOf(*b->titleText),
                                Rgb(b->button->GetEntity().GetComponent<UiImage>()->Color)),
                      60)
                << b->titleText->Text;
        }
    }
    {
        SCOPED_TRACE("pause");
        Shot s = Take(ShownScreen::Pause, "pause");
        ASSERT_TRUE(s.ok);
        ExpectLabel(s, *s.Find<UIPauseMenuManager>()->continueButton, "continue");
    }
    {
        SCOPED_TRACE("fail");
        Shot s = Take(ShownScreen::Fail, "fail");
        ASSERT_TRUE(s.ok);
        const UIFailMenuManager* fail = s.Find<UIFailMenuManager>();
        ASSERT_TRUE(fail->IsOn());
        ExpectLabel(s, *fail->tryAgainButton, "try again");
    }
}

// A pop-up's backdrop covers the HUD: the chapter title, bright in the plain HUD, is dimmed under
// the revive offer, whose own timer bar shows its value.
TEST_F(ScreensGlTest, RevivePopUpCoversTheHud) {
    Shot hud = Take(ShownScreen::Hud, "hud");
    ASSERT_TRUE(hud.ok);
    const Box chapter = BoxOf(*hud.Find<UIIngameMenuManager>()->chapterText);
    // Shows that the title really is bright without a pop-up; otherwise the dimness checked below
    // would prove nothing.
    EXPECT_GT(Brightest(hud, chapter), 200);

    Shot revive = Take(ShownScreen::Revive, "revive");
    ASSERT_TRUE(revive.ok);
    const UIIngameMenuManager* h = revive.Find<UIIngameMenuManager>();
    ASSERT_TRUE(h->RevivePopUpOpen());
    EXPECT_LT(Brightest(revive, BoxOf(*h->chapterText)), 110)
        << "the HUD shows through the pop-up's backdrop";
    const float value = h->revivePopUpBar->FillAmount;
    ASSERT_GT(value, 0.1f);
    // The offer has only just opened, so the bar may be nearly full, but it must have begun to run
    // down.
    ASSERT_LT(value, 0.99f);
    EXPECT_NEAR(MeasuredFill(revive, *h->revivePopUpBar), value, 0.02f);
}

// A landscape desktop window: the portrait layout keeps its proportions, and the offer screen and
// its buttons stay whole on the screen.
TEST_F(ScreensGlTest, LandscapeWindowShowsTheOffersWhole) {
    Shot s = Take(ShownScreen::Choice, "choice_landscape", 1280, 720);
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.w, 1280);
    const UIUpgradeMenuManager* offers = s.Find<UIUpgradeMenuManager>();
    ASSERT_NE(offers, nullptr);
    for (const UIUpgradeButton* b : offers->Buttons) {
        // Upper bounds are exclusive, so a button touching the right or top edge may reach exactly
        // 1280 or 720.
        const Box box = BoxOf(*b->button);
        EXPECT_GE(box.y0, 0);
        EXPECT_LE(box.y1, 720);
        EXPECT_GE(box.x0, 0);
        EXPECT_LE(box.x1, 1280);
        EXPECT_GT(
            InkPixels(s, BoxOf(*b->titleText), Rgb(b->button->GetEntity().GetComponent<UiImage>()->Color)),
            60);
    }
}

}  // namespace
}  // namespace vesk::test
