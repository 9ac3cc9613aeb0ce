/*
 * Builds the diagnostics entity from the options and runs the timing experiments on a key press.
 * The frame-time collector is added in both modes, while the views and the experiment runner come
 * only with Dev.
 */
#include "diagnostics/diagnostics_setup.h"

#include <stdexcept>

#include "diagnostics/blob_screen_partition_experiment.h"
#include "diagnostics/debug_ui.h"
#include "diagnostics/fps_collector.h"
#include "diagnostics/fps_display.h"
#include "diagnostics/texture_debug_display.h"
#include "platform/base/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {

void PerfExperimentRunner::OnUpdate() {
    if (Input::Current().GetKeyDown(RunKey)) RunAll();
}

void PerfExperimentRunner::RunAll() {
    // An experiment that fails (say, cutting a flat mesh) is reported; it does not end the app.
    for (const auto& e : Experiments) {
        try {
            // Only logic errors are caught, and the loop then goes on with the next experiment.
            // Any other exception leaves RunAll.
            e->Run(3, 10, 5);
        } catch (const std::logic_error& error) {
            Log::Error("experiment " + e->Name + " failed: " + error.what());
        }
    }
}

std::shared_ptr<PerfExperiment> MakeScreenPartitionExperiment() {
    return std::make_shared<BlobScreenPartitionExperiment>(8, 0.0f, Rectangle({0, 0}, {1080, 1920}), 120,
                                                           60.0f, glm::ivec2(10, 10), 1);
}

Entity* AddDiagnostics(Scene& scene, const DiagnosticsOptions& o) {
    if (!o.Dev && o.FpsReportSeconds <= 0) return nullptr;
    Entity& e = scene.CreateEntity("Diagnostics");
    e.MarkSurviveSceneChange();
    FpsCollector& collector = e.AddComponent<FpsCollector>();
    collector.ReportKey = o.ReportKey;
    collector.ReportFolder = o.ReportFolder;
    if (o.FpsReportSeconds > 0) {
        // Sets the countdown as well as the setting, since changing ReportSecondFromStart alone
        // has no effect once OnCreate has copied it into the timer.
        collector.ScheduleReport(o.FpsReportSeconds);
        // With a file the collector also asks the engine to quit after the report. With Dev alone
        // the report only goes to the log and the app keeps running.
        collector.WriteToFile = true;
    }
    if (o.Dev) {
        e.AddComponent<FPSDisplay>();
        e.AddComponent<DebugUI>();
        TextureDebugDisplay& targets = e.AddComponent<TextureDebugDisplay>();
        if (o.ShowTargets) {
            targets.SetDisplayed(true);
            targets.SetZoomLevel(1);
        }
        e.AddComponent<PerfExperimentRunner>().Experiments.push_back(MakeScreenPartitionExperiment());
    }
    return &e;
}

}  // namespace vesk
