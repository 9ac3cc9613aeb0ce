/*
 * Drives the raycaster, buttons, a slider and a toggle with queued pointer and touch events, then
 * checks hit order, click counts, values and tints. Events are pushed, a Step handles them, and
 * the state is read afterwards; where no frame runs, a layout or draw list call brings the looks
 * up to date. Where a widget is centred at (540, 960), half its width tells whether a point beside
 * the centre hits it.
 */
#include <string>
#include <vector>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_toggle.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

// Keeps the order of the hits, so comparing the result checks which widget is on top as well as
// which were hit.
std::vector<std::string> Names(const std::vector<UiRaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.Rect->GetEntity().Name());
    return out;
}

using Strings = std::vector<std::string>;

TEST_F(UiTest, RaycastListsTopmostFirstAndSkipsWhatCannotBeHit) {
    Image("back", {0.5f, 0.5f}, {0, 0}, {400, 400});
    UiImage& front = Image("front", {0.5f, 0.5f}, {0, 0}, {200, 200});
    UiImage& child = Image("child", {0.5f, 0.5f}, {0, 0}, {50, 50}, &front.GetEntity());
    const glm::vec2 centre{540, 960};
    EXPECT_EQ(Names(Ui().RaycastAll(centre)), (Strings{"child", "front", "back"}));
    // 150 to the right lies outside front (half width 100) and child (25) but inside back (200).
    EXPECT_EQ(Names(Ui().RaycastAll({540 + 150, 960})), (Strings{"back"}));
    EXPECT_TRUE(Ui().RaycastAll({10, 10}).empty());

    child.GetEntity().SetActive(false);
    EXPECT_EQ(Names(Ui().RaycastAll(centre)), (Strings{"front", "back"}));
    child.GetEntity().SetActive(true);
    front.RaycastTarget = false;
    EXPECT_EQ(Names(Ui().RaycastAll(centre)), (Strings{"child", "back"}));
    front.RaycastTarget = true;
    front.GetEntity().AddComponent<UiGroup>().BlocksRaycasts = false;  // the whole subtree lets hits through
    EXPECT_EQ(Names(Ui().RaycastAll(centre)), (Strings{"back"}));
    // The child leaves the layer before the group blocks again, so its absence from the next list
    // can be due to the layer alone.
    child.GetEntity().SetLayer(0);  // off the interface layer
    front.GetEntity().GetComponent<UiGroup>()->BlocksRaycasts = true;
    EXPECT_EQ(Names(Ui().RaycastAll(centre)), (Strings{"front", "back"}));
    // A transparent image still takes hits: invisible blockers are common.
    front.Color.a = 0;
    EXPECT_EQ(Names(Ui().RaycastAll(centre)), (Strings{"front", "back"}));
}

TEST_F(UiTest, HigherSortOrderCanvasIsHitFirst) {
    Entity& overlay = S().CreateEntity("Overlay");
    overlay.AddComponent<UiRect>();
    overlay.AddComponent<UiCanvas>().SortOrder = 5;
    Image("onOverlay", {0.5f, 0.5f}, {0, 0}, {100, 100}, &overlay);
    canvas->GetComponent<UiCanvas>()->SortOrder = 10;  // the first canvas now lies above
    Image("onMain", {0.5f, 0.5f}, {0, 0}, {100, 100});
    EXPECT_EQ(Names(Ui().RaycastAll({540, 960})), (Strings{"onMain", "onOverlay"}));
}

TEST_F(UiTest, PointerOverInterfaceForMouseAndTouch) {
    Image("panel", {0, 0}, {0, 0}, {300, 300}, nullptr);  // centred on the bottom-left corner
    // The panel spans -150 to 150 on both axes, so (100, 100) is on it and (600, 600) is not.
    Push(InputEvent::PointerMove({100, 100}));
    Step();
    EXPECT_TRUE(Ui().IsPointerOverUi());
    Push(InputEvent::PointerMove({600, 600}));
    Step();
    EXPECT_FALSE(Ui().IsPointerOverUi());
    // The mouse stays at (600, 600), off the panel, so the answer turns true through touch 7
    // alone; id 8 was never begun and reads as not over.
    Push(InputEvent::Touch(InputEvent::Type::TouchBegin, 7, {50, 50}));
    Step();
    EXPECT_TRUE(Ui().IsPointerOverUi());
    EXPECT_TRUE(Ui().IsTouchOverUi(7));
    EXPECT_FALSE(Ui().IsTouchOverUi(8));
}

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Time::SetTimeScale(0);  // the interface works while the game is frozen
        // Both buttons share a centre and the later sibling lies on top, so upper (half width 100)
        // covers the middle of lower (200). At onlyLower, 150 to the right, just lower can be hit.
        lower = MakeButton("lower", {400, 400});
        upper = MakeButton("upper", {200, 200});
    }
    UiButton* MakeButton(const char* name, glm::vec2 size) {
        Entity& e = Widget(name, {0.5f, 0.5f}, {0, 0}, size);
        e.AddComponent<UiImage>();
        return &e.AddComponent<UiButton>();
    }
    UiButton* lower = nullptr;
    UiButton* upper = nullptr;
    const glm::vec2 centre{540, 960};
    const glm::vec2 onlyLower{540 + 150, 960};
};

TEST_F(ButtonTest, ClickGoesToTheTopmostButtonOnly) {
    int upperClicks = 0;
    upper->OnClick.Add([&] { ++upperClicks; });
    Click(centre);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lower->ClickCount(), 0);
    Click(onlyLower);
    EXPECT_EQ(lower->ClickCount(), 1);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

// A button that cannot be used takes no click, and still covers what lies below it; a hidden one
// neither takes nor covers.
TEST_F(ButtonTest, NonInteractableAndHiddenButtons) {
    struct Case {
        const char* what;
        void (*setup)(UiButton& upper);
        int upperClicks, lowerClicks;
    };
    const Case cases[] = {
        {"own flag off", [](UiButton& b) { b.Interactable = false; }, 0, 0},
        {"group not interactable",
         [](UiButton& b) { b.GetEntity().AddComponent<UiGroup>().Interactable = false; }, 0, 0},
        {"component disabled", [](UiButton& b) { b.SetEnabled(false); }, 0, 0},
        {"hidden", [](UiButton& b) { b.GetEntity().SetActive(false); }, 0, 1},
    };
    // The fixture's own upper button would sit over lower in the hidden case and take its click,
    // so it goes first.
    upper->GetEntity().SetActive(false);
    for (const Case& c : cases) {
        UiButton* u = MakeButton("u", {200, 200});
        UiButton* l = lower;
        const int lowerBefore = l->ClickCount();
        c.setup(*u);
        Click(centre);
        EXPECT_EQ(u->ClickCount(), c.upperClicks) << c.what;
        EXPECT_EQ(l->ClickCount() - lowerBefore, c.lowerClicks) << c.what;
        // Without this the button of one case would cover lower in the next, and the hidden case
        // could not count its click.
        u->GetEntity().SetActive(false);
    }
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonIsNoClickAndPressShowsFeedback) {
    UiImage* look = upper->GetEntity().GetComponent<UiImage>();
    Push(InputEvent::PointerDown(centre));
    Step();
    EXPECT_TRUE(upper->IsPressed());
    EXPECT_EQ(look->Tint, upper->PressedTint);
    Push(InputEvent::PointerMove({10, 10}));
    Step();
    EXPECT_FALSE(upper->IsPressed());  // dragged off: looks normal again
    Push(InputEvent::PointerUp({10, 10}));
    Step();
    EXPECT_EQ(upper->ClickCount(), 0);
    EXPECT_EQ(look->Tint, upper->NormalTint);
    upper->Interactable = false;
    Ui().BuildDrawList();  // looks follow the flags at every layout
    EXPECT_EQ(look->Tint, upper->DisabledTint);
}

TEST_F(ButtonTest, MovingWithinTheButtonStillClicks) {
    Push(InputEvent::PointerDown(centre));
    Step();
    Push(InputEvent::PointerMove(centre + glm::vec2(60, 0)));  // past the drag threshold, still on it
    Step();
    Push(InputEvent::PointerUp(centre + glm::vec2(60, 0)));
    Step();
    EXPECT_EQ(upper->ClickCount(), 1);
}

TEST_F(ButtonTest, TouchMirroredAsMouseClicksOnce) {
    Push(InputEvent::Touch(InputEvent::Type::TouchBegin, 1, centre));
    // Touch and mouse press arrive in the same frame for one finger. The spare Step at the end
    // gives a second click the chance to show up.
    Push(InputEvent::PointerDown(centre));
    Step();
    Push(InputEvent::Touch(InputEvent::Type::TouchEnd, 1, centre));
    Push(InputEvent::PointerUp(centre));
    Step();
    Step();
    EXPECT_EQ(upper->ClickCount(), 1);
}

TEST_F(ButtonTest, TapWithinOneFrameClicks) {
    Push(InputEvent::PointerDown(centre));
    Push(InputEvent::PointerUp(centre));
    Step();
    EXPECT_EQ(upper->ClickCount(), 1);
    Push(InputEvent::Touch(InputEvent::Type::TouchBegin, 4, centre));
    Push(InputEvent::Touch(InputEvent::Type::TouchEnd, 4, centre));
    Step();
    EXPECT_EQ(upper->ClickCount(), 2);
    Step();
    EXPECT_EQ(upper->ClickCount(), 2);
}

TEST_F(UiTest, SliderFollowsDragAndPlacesItsFill) {
    Entity& e = Widget("slider", {0.5f, 0.5f}, {0, 0}, {400, 40});
    e.AddComponent<UiImage>();
    UiSlider& s = e.AddComponent<UiSlider>();
    Entity& fill = Widget("fill", {0, 0}, {0, 0}, {0, 0}, &e);
    // The fill lies over the slider, so it gives up its hits to leave the press to the slider's
    // own image.
    fill.AddComponent<UiImage>().RaycastTarget = false;
    s.FillRect = fill.GetComponent<UiRect>();
    std::vector<float> heard;
    s.OnValueChanged.Add([&](float v) { heard.push_back(v); });
    // The bar runs from 340 to 740, so a press 100 in reads 100 / 400 = 0.25 and a move to 300 in
    // reads 0.75.
    const float left = 540 - 200;
    Push(InputEvent::PointerDown({left + 100, 960}));
    Step();
    EXPECT_NEAR(s.Value(), 0.25f, 1e-4);
    Push(InputEvent::PointerMove({left + 300, 960}));
    Step();
    EXPECT_NEAR(s.Value(), 0.75f, 1e-4);
    Push(InputEvent::PointerMove({left + 900, 960}));  // beyond the end: clamped
    Step();
    EXPECT_FLOAT_EQ(s.Value(), 1.0f);
    Push(InputEvent::PointerUp({left + 900, 960}));
    Step();
    // Heard 0.25, 0.75 and 1; the release at the clamped end changes nothing and adds no call.
    EXPECT_EQ(heard.size(), 3u);
    s.SetValueWithoutNotify(0.5f);
    // The silent set runs no frame, so the layout is brought up to date by hand before the corners
    // are read: half of 400 puts the right edge at left + 200.
    Ui().UpdateLayout();
    const auto c = fill.GetComponent<UiRect>()->ScreenCorners();
    EXPECT_NEAR(c[0].x, left, 1e-3);
    EXPECT_NEAR(c[2].x, left + 200, 1e-3);
    EXPECT_EQ(heard.size(), 3u);
    s.Interactable = false;  // a bar that only shows a value
    Click({left + 10, 960});
    EXPECT_FLOAT_EQ(s.Value(), 0.5f);
}

TEST_F(UiTest, ToggleFlipsOnClickAndFollowsASidewaysDrag) {
    Entity& e = Widget("toggle", {0.5f, 0.5f}, {0, 0}, {200, 80});
    e.AddComponent<UiImage>();
    UiToggle& t = e.AddComponent<UiToggle>();
    UiImage& mark = Image("mark", {0.5f, 0.5f}, {0, 0}, {40, 40}, &e);
    mark.RaycastTarget = false;
    t.Checkmark = &mark;
    int changes = 0;
    t.OnValueChanged.Add([&](bool) { ++changes; });
    const glm::vec2 c{540, 960};
    Click(c);
    EXPECT_TRUE(t.IsOn());
    Ui().UpdateLayout();
    EXPECT_TRUE(mark.Enabled());
    Click(c);
    EXPECT_FALSE(t.IsOn());
    Ui().UpdateLayout();
    EXPECT_FALSE(mark.Enabled());
    // Moves in two halves, each in its own frame, and ends 60 from the centre. That is still on
    // the toggle (half width 100), so only the drag handling separates this from a click.
    auto drag = [&](float dx) {
        Push(InputEvent::PointerDown(c));
        Step();
        Push(InputEvent::PointerMove(c + glm::vec2(dx * 0.5f, 0)));
        Step();
        Push(InputEvent::PointerMove(c + glm::vec2(dx, 0)));
        Step();
        Push(InputEvent::PointerUp(c + glm::vec2(dx, 0)));
        Step();
    };
    drag(60);
    EXPECT_TRUE(t.IsOn());
    drag(60);  // already on: a drag to the right keeps it on, and is no click
    EXPECT_TRUE(t.IsOn());
    drag(-60);
    EXPECT_FALSE(t.IsOn());
    // Two clicks, the first drag right and the drag left each flip the value; the second drag
    // right does not, which makes 4.
    EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace vesk::test
