#include "diagnostics/diagnostics_setup.h"

#include "diagnostics/debug_ui.h"
#include "diagnostics/fps_collector.h"
#include "diagnostics/fps_display.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {

void PerfExperimentRunner::OnUpdate() {
    if (Input::Current().GetKeyDown(RunKey)) RunAll();
}

void PerfExperimentRunner::RunAll() {
    for (const auto& e : Experiments) e->Run(3, 10, 5);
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
