/*
 * Times an experiment and logs the result. Run calls SetUp, the untimed-in-statistics warm-up, the
 * timed passes and TearDown in that order. Summarise reduces the pass times to three figures, and
 * PassColor uses them to mark each pass.
 */
#include "diagnostics/perf_experiment.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/base/log.h"

namespace vesk {
namespace {

using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time during a pass does not distort the result.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string F2(double v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

}  // namespace

void PerfExperiment::LogLine(std::string_view message) {
    Log::Info(message);
}

PerfExperiment::Summary PerfExperiment::Summarise(const std::vector<double>& passTimes) {
    Summary s;
    // Without times the summary stays at zeros, which also avoids dividing by 0.
    if (passTimes.empty()) return s;
    const double n = static_cast<double>(passTimes.size());
    for (double t : passTimes) s.Mean += t;
    s.Mean /= n;
    double squares = 0;
    for (double t : passTimes) squares += (t - s.Mean) * (t - s.Mean);
    s.Deviation = std::sqrt(squares / n);
    std::vector<double> sorted = passTimes;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
    s.Median = sorted[sorted.size() / 2];
    return s;
}

// With a mean of 10 and a deviation of 1, 12.5 is "red", 8.5 "green", 7.5 "lime" and 6.5 "white".
// A single pass has deviation 0 and is "gray".
const char* PerfExperiment::PassColor(double time, const Summary& s) {
    const double d = time - s.Mean;
    const double sd = s.Deviation;
    if (std::fabs(d) <= sd) return "gray";
    if (d > 0) return d > 2 * sd ? "red" : "orange";
    if (-d > 3 * sd) return "white";
    return -d > 2 * sd ? "lime" : "green";
}

void PerfExperiment::Run(int warmUpCount, int iterationCount, int passCount) {
    LogLine("Start of " + Name);
    SetUp();
    const Clock::time_point warm = Clock::now();
    for (int i = 0; i < warmUpCount; ++i) RunIteration();
    if (warmUpCount > 0)
        LogLine("Avg Warmup time: <color=yellow>" + F2(MillisecondsSince(warm) / warmUpCount) +
                "</color> ms");

    std::vector<double> times;
    times.reserve(passCount > 0 ? static_cast<std::size_t>(passCount) : 0);
    for (int pass = 0; pass < passCount; ++pass) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < iterationCount; ++i) RunIteration();
        // Each entry is the average per iteration, not the length of the pass. With no iterations
        // nothing is stored, so the summary shows zeros.
        if (iterationCount > 0) times.push_back(MillisecondsSince(start) / iterationCount);
    }
    const Summary s = Summarise(times);
    std::string list;
    // The colours depend on the mean and deviation of all passes, so the list can be built only
    // after the last one.
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (i > 0) list += ", ";
        list += std::string("<color=") + PassColor(times[i], s) + ">" + F2(times[i]) + "</color>";
    }
    LogLine("Avg time for <b>" + std::to_string(passCount) + "</b> passes of each " +
            std::to_string(iterationCount) + " iterations: <b>" + list + "</b> ms");
    LogLine("Avg: <color=lime><b>" + F2(s.Mean) + "</b></color> ms, Std: <color=cyan><b>" + F2(s.Deviation) +
            "</b></color> ms, Median: <color=red><b>" + F2(s.Median) + "</b></color> ms");
    TearDown();
    LogLine("End of " + Name);
}

}  // namespace vesk
