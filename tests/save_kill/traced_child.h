#pragma once
// Runs a function in a child process under ptrace and stops its save at a chosen system call:
// killed with SIGKILL right after the call returns, or with the call made to fail. The calls are
// counted from the child's first open of a path containing `marker` (the store's temp file), so a
// kill point names the same step of the same save in every run.
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace vesk::test {

struct TracePlan {
    /// A path fragment; counting starts at the `occurrence`-th open of a path that contains it.
    std::string marker = "prefs.json.tmp";
    int occurrence = 1;
    /// When set, only opens after the child's open of a path containing this count (the child
    /// names the save it is about to make by opening such a path, which need not exist).
    std::string after;
    /// SIGKILL once this many calls, counted from that open (1 = the open itself), have returned;
    /// 0 kills at the entry of the open, before the save touches anything. -1: no kill.
    int killAfter = -1;
    /// The call with this number (counted as above) fails with `failErrno` instead of running.
    int failAt = -1;
    int failErrno = EIO;
};

struct TraceResult {
    bool killed = false;
    /// The child's exit code when it ended by itself; -1 when it was killed or died by a signal.
    int exitCode = -1;
    /// Names of the calls counted (in the run's order), up to the end of the save: the close that
    /// follows the folder flush after the renames. Complete only for a run without a kill.
    std::vector<std::string> calls;
    /// How many opens of the marker the child made.
    int markerOpens = 0;
};

/// Forks; the child runs `body` and exits with its return value. Fails the calling test (gtest
/// ADD_FAILURE) when tracing cannot start.
TraceResult RunTraced(const std::function<int()>& body, const TracePlan& plan);

}  // namespace vesk::test
