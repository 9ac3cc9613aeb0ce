#pragma once
// Thread CPU time, for timing a real path and its baseline inside one benchmark iteration: what
// the other processes of a shared machine do costs neither side. Reading this clock is a system
// call (about a microsecond here), so time batches of work of tens of microseconds or more, or
// the clock's own cost flattens the ratio towards 1.
#include <time.h>

#include <utility>

namespace vesk::bench {

inline double ThreadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

/// CPU time of every thread of the process (a driver's worker threads included).
inline double ProcessCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

/// The CPU time spent in one side of a comparison, summed over the iterations of a run.
struct CpuTally {
    double Seconds = 0;
    template <class F>
    void Time(F&& work) {
        const double t0 = ThreadCpuSeconds();
        std::forward<F>(work)();
        Seconds += ThreadCpuSeconds() - t0;
    }
};

/// Runs the real path and its baseline once each, taking turns at going first so that neither
/// always finds the caches as the other left them.
class PairTimer {
public:
    template <class RealWork, class BaselineWork>
    void Run(RealWork&& real, BaselineWork&& baseline) {
        if (_realFirst) {
            Real.Time(real);
            Baseline.Time(baseline);
        } else {
            Baseline.Time(baseline);
            Real.Time(real);
        }
        _realFirst = !_realFirst;
    }
    /// Real path time over baseline time (below 1: the real path is cheaper).
    double Ratio() const { return Baseline.Seconds > 0 ? Real.Seconds / Baseline.Seconds : 0.0; }

    CpuTally Real;
    CpuTally Baseline;

private:
    bool _realFirst = true;
};

}  // namespace vesk::bench
