/*
 * Sets up a scene with a canvas for interface tests and lets them build widgets, queue input and
 * run frames. Pushed events are handled by the next Step, which runs whole engine frames, so a
 * test pushes, steps and then checks.
 */
#pragma once
// A scene with one canvas, a screen size, and helpers to build widgets and feed input.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace vesk::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With this size a widget anchored at {0.5, 0.5} with no offset has its centre at (540,
        // 960), a point the tests press.
        UiScreen::SetSize({1080, 1920});
        Tweens::KillAll();
        canvas = &S().CreateEntity("Canvas");
        canvas->AddComponent<UiRect>();
        canvas->AddComponent<UiCanvas>();
    }
    void TearDown() override { Tweens::KillAll(); }

    Scene& S() { return engine.ActiveScene(); }
    UiSystem& Ui() { return UiSystem::Of(S()); }
    void Step(int frames = 1, double dt = 1.0 / 30.0) {
        // A failed ASSERT leaves Step but not the test that called it, so the checks after it
        // still run.
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(dt)) << engine.FailureMessage();
    }

    /// A widget anchored at one point of its parent (the canvas when none is given).
    Entity& Widget(const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   Entity* parent = nullptr, glm::vec2 pivot = {0.5f, 0.5f}) {
        Entity& e = S().CreateEntity(name, &(parent ? parent : canvas)->GetTransform());
        e.AddComponent<UiRect>().Place(anchor, pos, size, pivot);
        return e;
    }
    UiImage& Image(const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   Entity* parent = nullptr) {
        return Widget(name, anchor, pos, size, parent).AddComponent<UiImage>();
    }

    static UiRect& R(Entity& e) { return *e.GetComponent<UiRect>(); }
    static void Push(const InputEvent& e) { Input::Current().Push(e); }
    // Press and release get a frame each, so the press is handled before the release arrives.
    void Click(glm::vec2 p) {
        Push(InputEvent::PointerDown(p));
        Step();
        Push(InputEvent::PointerUp(p));
        Step();
    }

    Engine engine;
    Entity* canvas = nullptr;
};

}  // namespace vesk::test
