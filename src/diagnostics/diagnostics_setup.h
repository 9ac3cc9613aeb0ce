#pragma once
// The diagnostics the command line asks for, on one entity that survives scene changes (so the
// frame-time report covers the whole process, run reloads included).
#include <memory>
#include <string>
#include <vector>

#include "core/vesk_component.h"
#include "diagnostics/perf_experiment.h"
#include "platform/input/input.h"

namespace vesk {

class Entity;
class Scene;

struct DiagnosticsOptions {
    /// The development views: frame-rate label, pool statistics, a frame-time report in the log
    /// (after 120 s or on the report key) and the timing harness key.
    bool Dev = false;
    /// Above 0: write the frame-time report file after this many seconds, then quit.
    int FpsReportSeconds = 0;
    std::string ReportFolder;
    Key ReportKey = Key::R;
};

/// Runs its experiments (3 warm-ups, 5 passes of 10 iterations) when F9 is pressed.
class PerfExperimentRunner final : public VeskComponent {
    VESK_COMPONENT(PerfExperimentRunner)
public:
    static constexpr Key RunKey = Key::F9;
    std::vector<std::shared_ptr<PerfExperiment>> Experiments;
    void OnUpdate() override;
    void RunAll();
};

/// Nothing (nullptr) when neither Dev nor a report is asked for.
Entity* AddDiagnostics(Scene& scene, const DiagnosticsOptions& options);

}  // namespace vesk
