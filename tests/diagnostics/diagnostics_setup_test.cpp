/*
 * Checks which diagnostic components a set of options puts on an entity, and how the experiment
 * runner copes with an experiment that throws. AddDiagnostics turns the options into one entity in
 * the given scene, or into nothing when they ask for nothing. The tests then read the settings
 * back from the components.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "diagnostics/debug_ui.h"
#include "diagnostics/diagnostics_setup.h"
#include "diagnostics/fps_collector.h"
#include "diagnostics/fps_display.h"
#include "diagnostics/texture_debug_display.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk::test {
namespace {

TEST(DiagnosticsSetup, TheCommandLineChoosesWhatIsAdded) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    EXPECT_EQ(AddDiagnostics(scene, {}), nullptr);

    // Dev mode brings every view, but the collector only logs and the target viewer starts hidden.
    DiagnosticsOptions dev;
    dev.Dev = true;
    Entity* d = AddDiagnostics(scene, dev);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->SurvivesSceneChange());
    ASSERT_NE(d->GetComponent<FpsCollector>(), nullptr);
    EXPECT_FALSE(d->GetComponent<FpsCollector>()->WriteToFile);
    EXPECT_EQ(d->GetComponent<FpsCollector>()->Timer(), 120.0f);
    EXPECT_NE(d->GetComponent<FPSDisplay>(), nullptr);
    EXPECT_NE(d->GetComponent<DebugUI>(), nullptr);
    ASSERT_NE(d->GetComponent<TextureDebugDisplay>(), nullptr);
    EXPECT_FALSE(d->GetComponent<TextureDebugDisplay>()->Displayed());
    ASSERT_NE(d->GetComponent<PerfExperimentRunner>(), nullptr);
    ASSERT_EQ(d->GetComponent<PerfExperimentRunner>()->Experiments.size(), 1u);
    EXPECT_EQ(d->GetComponent<PerfExperimentRunner>()->Experiments[0]->Name, "BlobScreenPartitionExperiment");

    // Same options plus one flag, on a second entity in the same scene: the viewer now starts
    // shown, at zoom level 1.
    dev.ShowTargets = true;
    const TextureDebugDisplay* shown = AddDiagnostics(scene, dev)->GetComponent<TextureDebugDisplay>();
    EXPECT_TRUE(shown->Displayed());
    EXPECT_EQ(shown->ZoomLevel(), 1);

    // A report length alone is enough to get an entity, without the on-screen views; it replaces
    // the 120 seconds seen above and turns file writing on.
    DiagnosticsOptions report;
    report.FpsReportSeconds = 7;
    report.ReportFolder = "/somewhere";
    report.ReportKey = Key::F8;
    Entity* r = AddDiagnostics(scene, report);
    ASSERT_NE(r, nullptr);
    const FpsCollector& c = *r->GetComponent<FpsCollector>();
    EXPECT_TRUE(c.WriteToFile);
    EXPECT_EQ(c.Timer(), 7.0f);
    EXPECT_EQ(c.ReportFolder, "/somewhere");
    EXPECT_EQ(c.ReportKey, Key::F8);
    EXPECT_EQ(r->GetComponent<FPSDisplay>(), nullptr);
    EXPECT_EQ(r->GetComponent<TextureDebugDisplay>(), nullptr);
}

TEST(DiagnosticsSetup, AFailingExperimentIsLoggedAndTheOthersStillRun) {
    Engine engine;
    auto& runner = engine.ActiveScene().CreateEntity("timing").AddComponent<PerfExperimentRunner>();
    int ran = 0;
    // The throwing experiment goes first, so the count below also proves that the runner carries
    // on after a failure.
    runner.Experiments.push_back(std::make_shared<FunctionExperiment>(
        "Broken", [] { throw std::logic_error("lowestHeight < highestHeight"); }));
    runner.Experiments.push_back(std::make_shared<FunctionExperiment>("Fine", [&] { ++ran; }));
    LogCapture log;
    Log::SetConsoleEnabled(false);
    runner.RunAll();
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("experiment Broken failed: lowestHeight < highestHeight"));
    // The lambda runs once per iteration: 3 warm-ups and 50 timed iterations make 53.
    EXPECT_EQ(ran, 3 + 5 * 10);
}

}  // namespace
}  // namespace vesk::test
