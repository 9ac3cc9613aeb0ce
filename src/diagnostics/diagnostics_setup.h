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
    /// The development views: frame-rate label, pool statistics, the render-target viewer (key I),
    /// a frame-time report in the log (after 120 s or on the report key) and the timing
    /// experiments (the runner's key).
    bool Dev = false;
    /// With Dev: the render-target viewer starts shown, over the whole screen.
    bool ShowTargets = false;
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

/// The screen-partition experiment the development views time: 120 elements of 60 pixels along
/// the diagonal of a 1080 x 1920 screen, a 10 x 10 grid, at most 8 areas, seed 1.
std::shared_ptr<PerfExperiment> MakeScreenPartitionExperiment();

/// Nothing (nullptr) when neither Dev nor a report is asked for.
Entity* AddDiagnostics(Scene& scene, const DiagnosticsOptions& options);

}  // namespace vesk
