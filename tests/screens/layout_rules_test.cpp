#include "screens_fixture.h"

#include "ui/ui_skill_chest_manager.h"

namespace vesk::test {
namespace {

// Every button of the run's screens is a touch target of at least 44 px at the 1080×1920
// reference, and every text stays readable on a 540×960 phone (at least 12 px, also when best fit
// shrinks it). Each screen is opened so that its widgets are laid out.
TEST_F(ScreensTest, TouchTargetsAndTextsAreLargeEnough) {
    StartRun();
    Scene& s = engine.ActiveScene();
    UiScreen::SetSize({540, 960});
    const float scale = UiCanvas::ScaleFactorFor({540, 960}, {1080, 1920});
    std::vector<UiButton*> buttons;
    std::vector<UiText*> texts;
    s.FindComponents(buttons, true);
    s.FindComponents(texts, true);
    ASSERT_GT(buttons.size(), 10u);
    ASSERT_GT(texts.size(), 30u);
    for (const UiButton* b : buttons) {
        const UiRect* r = b->Rect();
        ASSERT_NE(r, nullptr);
        const glm::vec2 size = r->SizeDelta;  // the screens place their buttons by size
        EXPECT_GE(std::min(size.x, size.y), 44.0f) << b->GetEntity().Name();
    }
    for (const UiText* t : texts) {
        const float smallest = t->BestFit ? t->BestFitMinSize : t->FontSize;
        EXPECT_GE(smallest * scale, 12.0f) << t->GetEntity().Name() << " \"" << t->Text << "\"";
    }
}

// A final-boss event without a boss (a chapter that has none) leaves the boss bar hidden.
TEST_F(ScreensTest, BossBarIgnoresAFinalBossEventWithoutABoss) {
    StartRun();
    BossBar* bar = engine.ActiveScene().FindComponent<BossBar>(true);
    ASSERT_NE(bar, nullptr);
    engine.ActiveScene().FindComponent<EventHandler>()->AddEvent(FinalBossReached(nullptr));
    Step(3);
    EXPECT_EQ(bar->Boss(), nullptr);
    EXPECT_FALSE(Shown(bar->barRoot));
}

}  // namespace
}  // namespace vesk::test
