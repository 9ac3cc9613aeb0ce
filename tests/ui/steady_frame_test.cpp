/*
 * Builds one screen with a stick, a slider bar, a radially filled image under an endless fade, a
 * button and a best-fit text, then drives it with scripted input and value changes. Each frame
 * changes the widgets, pushes at most one pointer event, steps the fixture and builds the draw
 * list, so allocations in both input handling and drawing are counted. A short run warms up the
 * screen before an AllocScope opens, and the same lambda then plays the measured run. The click
 * count and the stick state show that the input really reached the widgets.
 */
#include "platform/base/alloc_counter.h"
#include "platform/ui/floating_stick.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

// A screen like the heads-up display, used the way play uses it: bars updated, a pulse running,
// a number text changing among values it showed before, presses on a button and the stick.
TEST_F(UiTest, SteadyFramesAllocateNothing) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    if (!FontLibrary::Current().Ready()) GTEST_SKIP() << "main font not installed";
    // The area stretches over its whole parent, so the press at {300, 900}, which no other widget
    // covers, lands on the stick.
    Entity& stickArea = Widget("stick", {0.5f, 0.5f}, {0, 0}, {0, 0});
    stickArea.GetComponent<UiRect>()->Stretch();
    Entity& ring = Widget("ring", {0.5f, 0.5f}, {0, 0}, {200, 200}, &stickArea);
    ring.AddComponent<UiImage>().RaycastTarget = false;
    FloatingStick& stick = stickArea.AddComponent<FloatingStick>();
    stick.Background = ring.GetComponent<UiRect>();

    Entity& panel = Widget("panel", {0.5f, 1}, {0, -100}, {1000, 200});
    panel.AddComponent<UiGroup>().Alpha = 0.9f;
    Entity& barE = Widget("bar", {0.5f, 0.5f}, {0, 0}, {800, 30}, &panel);
    barE.AddComponent<UiImage>();
    UiSlider& bar = barE.AddComponent<UiSlider>();
    bar.Interactable = false;
    Entity& fill = Widget("fill", {0, 0}, {0, 0}, {0, 0}, &barE);
    fill.AddComponent<UiImage>();
    bar.FillRect = fill.GetComponent<UiRect>();
    UiImage& cooldown = Image("cooldown", {0, 0}, {100, 300}, {120, 120});
    cooldown.Fill = FillMethod::Radial;
    Entity& buttonE = Widget("button", {1, 0}, {-100, 100}, {150, 150});
    buttonE.AddComponent<UiImage>();
    UiButton& button = buttonE.AddComponent<UiButton>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    Entity& moneyE = Widget("money", {0, 1}, {200, -300}, {300, 80}, nullptr, {0, 1});
    UiText& money = moneyE.AddComponent<UiText>();
    money.BestFit = true;
    money.BestFitMaxSize = 60;
    // One loop lasts 0.6 s and the warm-up stops short of that, so the sequence first restarts
    // inside the measured run.
    Tweens::CreateSequence()
        .Append(Tweens::Fade(cooldown, 0.25f, 0.3f))
        .Append(Tweens::Fade(cooldown, 0.0f, 0.3f))
        .SetLoops(-1);

    const char* amounts[] = {"<color=#FFC200FF>120</color>", "<color=#FFC200FF>121</color>",
                             "<color=#FFC200FF>122</color>"};
    auto play = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            bar.SetValue(static_cast<float>(f % 10) / 10.0f);
            cooldown.FillAmount = static_cast<float>(f % 7) / 7.0f;
            // The index moves on each frame, also from the warm-up's last frame (11 % 3 = 2) to
            // the next run's first (0), so the text differs every time.
            money.SetText(amounts[f % 3]);
            // Input repeats every six frames: button down, button up, stick down, drag, release,
            // then one frame without events. Frame counts passed to play should be multiples of 6,
            // or a press stays open at the end.
            if (f % 6 == 0) Push(InputEvent::PointerDown({1080 - 100, 100}));
            if (f % 6 == 1) Push(InputEvent::PointerUp({1080 - 100, 100}));
            if (f % 6 == 2) Push(InputEvent::PointerDown({300, 900}));
            if (f % 6 == 3) Push(InputEvent::PointerMove({350, 950}));
            if (f % 6 == 4) Push(InputEvent::PointerUp({350, 950}));
            Step();
            Ui().BuildDrawList();
        }
    };
    play(12);  // warm: glyphs made, lists at their size
    // The warm-up already clicked twice, at frames 0 and 6, so only the difference is checked: 60
    // / 6 = 10.
    const int clicksBefore = clicks;
    AllocScope scope;
    play(60);
    EXPECT_EQ(scope.Delta(), 0u);
    EXPECT_EQ(clicks - clicksBefore, 10);
    EXPECT_FALSE(stick.Held());
}

}  // namespace
}  // namespace vesk::test
