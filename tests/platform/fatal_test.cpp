/*
 * Checks that Frame returns false and GetExitCode holds the reason once the loop ends, either
 * through an exception escaping a component or through a quit request.
 */
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "scene_fixture.h"

namespace vesk::test {
namespace {

class Thrower : public Component {
    VESK_COMPONENT(Thrower)
public:
    // Frame 1 passes normally and frame 2 throws, which gives the true and then false from Frame
    // below.
    int throwAtFrame = 2;
    void OnUpdate() override {
        if (Time::FrameCount() == throwAtFrame) throw std::out_of_range("index 7 of 3");
    }
};

TEST(FatalTest, ExceptionEscapingAComponentStopsWithExitCode3AfterTheHooks) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Engine engine;
    engine.ActiveScene().CreateEntity("boss").AddComponent<Thrower>();
    int hookRuns = 0;
    // The hook list is static and outlives this engine, and the hook captures a local by
    // reference, so it must be removed before the test returns.
    auto token = Engine::FatalHooks().Add([&hookRuns] { ++hookRuns; });

    EXPECT_TRUE(engine.Frame(1.0 / 30));
    EXPECT_FALSE(engine.Frame(1.0 / 30));
    EXPECT_EQ(engine.GetExitCode(), ExitCode::RuntimeError);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(log.Contains("per-frame step of Thrower on 'boss'")) << log.Text();
    EXPECT_TRUE(log.Contains("index 7 of 3"));
    EXPECT_FALSE(engine.Frame(1.0 / 30)) << "a stopped engine runs no more frames";
    EXPECT_EQ(hookRuns, 1);
    Engine::FatalHooks().Remove(token);
    Log::SetConsoleEnabled(true);
}

TEST(FatalTest, QuitRequestEndsTheLoopWithItsCode) {
    Engine engine;
    engine.RequestQuit(ExitCode::Done);
    EXPECT_FALSE(engine.Frame(1.0 / 30));
    EXPECT_EQ(engine.GetExitCode(), ExitCode::Done);
}

}  // namespace
}  // namespace vesk::test
