#include "diagnostics/diagnostics_setup.h"

#include <stdexcept>

#include "diagnostics/debug_ui.h"
#include "diagnostics/fps_collector.h"
#include "diagnostics/fps_display.h"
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
            e->Run(3, 10, 5);
        } catch (const std::logic_error& error) {
            Log::Error("experiment " + e->Name + " failed: " + error.what());
        }
    }
}

Entity* AddDiagnostics(Scene& scene, const DiagnosticsOptions& o) {
    if (!o.Dev && o.FpsReportSeconds <= 0) return nullptr;
    Entity& e = scene.CreateEntity("Diagnostics");
    e.MarkSurviveSceneChange();
    FpsCollector& collector = e.AddComponent<FpsCollector>();
    collector.ReportKey = o.ReportKey;
    collector.ReportFolder = o.ReportFolder;
    if (o.FpsReportSeconds > 0) {
        collector.ScheduleReport(o.FpsReportSeconds);
        collector.WriteToFile = true;
    }
    if (o.Dev) {
        e.AddComponent<FPSDisplay>();
        e.AddComponent<DebugUI>();
    }
    return &e;
}

}  // namespace vesk
