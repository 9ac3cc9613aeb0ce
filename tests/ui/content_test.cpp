/*
 * Loads interface screens from JSON templates and checks the live result, and checks that bad
 * content is reported with its exact place. Load parses the text, reads the templates into the
 * fixture's store and then resolves deferred references; the test instantiates the first template
 * in the scene. Layout and clicks are then checked in screen pixels, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "platform/content/json_node.h"
#include "platform/content/load_context.h"
#include "platform/content/template_loader.h"
#include "platform/scene/layers.h"
#include "platform/scene/templates.h"
#include "platform/ui/content/ui_content.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

// The slider's fillRect names a child that appears later in the text than the slider itself, by
// its path from the template root.
const char* kHud = R"({"templates": [
  {"name": "Hud", "layer": "UI", "components": [{"type": "UiRect"}, {"type": "UiCanvas", "sortOrder": 2}],
   "children": [
     {"name": "Bar", "components": [
        {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-40, 30]},
        {"type": "UiImage", "color": "#333333FF"},
        {"type": "UiSlider", "fillRect": "Bar/Fill", "interactable": false}],
      "children": [{"name": "Fill", "components": [
        {"type": "UiRect", "sizeDelta": [0, 0]}, {"type": "UiImage", "color": [0, 1, 0, 1], "raycastTarget": false}]}]},
     {"name": "Title", "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [600, 80]},
        {"type": "UiText", "text": "<color=#00FF00FF>章节</color> 1", "alignment": "MiddleCenter",
         "bestFit": true, "bestFitMaxSize": 25}]},
     {"name": "Pause", "components": [
        {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [100, 100]},
        {"type": "UiImage", "fill": "Radial", "fillAmount": 0.5},
        {"type": "UiButton", "pressedTint": [0.5, 0.5, 0.5, 1]}]}
   ]}
]})";

class UiContentTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Registered before any load, so that type names such as UiSlider can be found.
        RegisterUiComponents();
    }
    const Entity& Load(const char* text) {
        JsonDocument doc = ParseJson(text, "hud.json");
        LoadContext ctx(store, Layers::Current());
        ReadTemplateFile(doc, ctx);
        // Runs after the whole file is read, when a reference to a later entity can be settled.
        ctx.ResolveDeferred();
        return store.Get(0);
    }
    TemplateStore store;
};

TEST_F(UiContentTest, ScreensAreTemplatesWhoseClonesWorkOnTheirOwn) {
    const Entity& hud = Load(kHud);
    Entity& a = S().Instantiate(hud);
    Entity& b = S().Instantiate(hud);
    for (Entity* e : {&a, &b}) {
        UiSlider* s = e->GetTransform().Find("Bar")->GetEntity().GetComponent<UiSlider>();
        ASSERT_NE(s, nullptr);
        // Each clone's slider must point at its own fill, not at the template's or the other
        // clone's.
        EXPECT_EQ(s->FillRect, e->GetTransform().Find("Bar/Fill")->GetEntity().GetComponent<UiRect>());
        EXPECT_FALSE(s->Interactable);
        const UiText* t = e->GetTransform().Find("Title")->GetEntity().GetComponent<UiText>();
        EXPECT_EQ(t->Alignment, TextAnchor::MiddleCenter);
        EXPECT_TRUE(t->BestFit);
    }
    // Both clones cover the same area, so b is switched off to leave only a's button under the
    // click.
    b.SetActive(false);
    Step();
    UiButton* pause = a.GetTransform().Find("Pause")->GetEntity().GetComponent<UiButton>();
    EXPECT_EQ(pause->PressedTint, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    Click({1080 - 50, 50});  // the bottom-right corner
    EXPECT_EQ(pause->ClickCount(), 1);
    a.GetTransform().Find("Bar")->GetEntity().GetComponent<UiSlider>()->SetValue(0.5f);
    Ui().UpdateLayout();
    // The bar is 1080 - 40 = 1040 wide and centred, so it starts at x = 20; half of it is 520, and
    // its top touches the screen's top edge at 1920.
    const auto fill = a.GetTransform().Find("Bar/Fill")->GetEntity().GetComponent<UiRect>()->ScreenCorners();
    EXPECT_NEAR(fill[0].x, 20, 1e-3);
    EXPECT_NEAR(fill[2].x, 20 + 520, 1e-3);
    EXPECT_NEAR(fill[2].y, 1920, 1e-3);
}

TEST_F(UiContentTest, BadValuesNameTheirPlace) {
    // An unknown enum name, a missing sprite, an unresolved reference and an unknown key ("align"
    // for "alignment") must each give the path of the offending field.
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"templates": [{"name": "A", "components": [{"type": "UiImage", "fill": "Diagonal"}]}]})",
         "templates[0].components[0].fill"},
        {R"({"templates": [{"name": "A", "components": [{"type": "UiImage", "sprite": "no/such.png"}]}]})",
         "templates[0].components[0].sprite"},
        {R"({"templates": [{"name": "A", "components": [{"type": "UiSlider", "fillRect": "Missing"}]}]})",
         "templates[0].components[0].fillRect"},
        {R"({"templates": [{"name": "A", "components": [{"type": "UiText", "align": "MiddleCenter"}]}]})",
         "templates[0].components[0].align"},
    };
    for (const auto& c : cases) {
        // Every case defines a template named "A", so the store is emptied before each load.
        store.Clear();
        try {
            Load(c.text);
            // Reached only when the bad text loads without an error.
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Path(), c.path) << e.what();
            EXPECT_EQ(e.File(), "hud.json");
        }
    }
}

}  // namespace
}  // namespace vesk::test
