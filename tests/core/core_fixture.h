#pragma once
// A running engine for the tests of routines, singletons and debug drawing.
#include <gtest/gtest.h>

#include "core/draw_helper.h"
#include "core/vesk_component.h"
#include "platform/debug/debug_lines.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace vesk::test {

/// A component to own routines.
class Host : public VeskComponent {
    VESK_COMPONENT(Host)
};

class CoreEngineTest : public ::testing::Test {
protected:
    void SetUp() override { DebugLines::Clear(); }
    void TearDown() override {
        DebugLines::SetEnabled(false);
        DebugLines::Clear();
        DrawHelper::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(engine.Frame(1.0 / 30.0)) << engine.FailureMessage();
    }
    Host& MakeHost(const char* name = "host") {
        return engine.ActiveScene().CreateEntity(name).AddComponent<Host>();
    }

    Engine engine;
};

}  // namespace vesk::test
