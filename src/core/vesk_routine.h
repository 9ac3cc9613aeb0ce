#pragma once
// Delayed and repeated actions as routines (step-wise tasks the engine resumes once per frame).
#include <utility>
#include <vector>

#include "platform/base/inplace_function.h"
#include "platform/scene/routines.h"

namespace vesk {

class VeskRoutine {
public:
    /// A routine that waits `delay` seconds of unscaled real time, then calls `func` once and ends.
    /// Start it with Routines::Start(owner, ...). `func` is any callable without arguments.
    template <class F>
    static RoutineStep Wait(float delay, F func) {
        return [delay, func = std::move(func)](Routine& r) mutable {
            if (r.Phase++ == 0) {
                r.WaitRealSeconds(delay);
                return true;
            }
            func();
            return false;
        };
    }
};

/// A delay (seconds of scaled game time) and the action that follows it.
struct DelayedAction {
    float Delay = 0;
    Action Func;
};

/// A list of delayed actions run in order, once or in a loop, as a routine on the VeskGizmoHelper
/// singleton. The running routine reads the list live, so entries appended while it runs are run
/// too. Destroying the sequence stops its routine.
class VeskRoutineSequence {
public:
    VeskRoutineSequence() = default;
    /// A copy has the same entries and no running routine.
    VeskRoutineSequence(const VeskRoutineSequence& o) : _delayedActions(o._delayedActions) {}
    VeskRoutineSequence& operator=(const VeskRoutineSequence& o);
    ~VeskRoutineSequence();

    VeskRoutineSequence& Append(float delay, Action func);
    /// Runs the entries once.
    void Start() { StartLoop(1); }
    /// Runs the entries `count` times; 0 runs nothing, a negative count repeats until stopped.
    void StartLoop(int count);
    /// Stops the routine started last (nothing before any start).
    void Stop();

    bool Running() const { return Routines::IsRunning(_sequenceRoutine); }
    int Count() const { return static_cast<int>(_delayedActions.size()); }
    void Clear() { _delayedActions.clear(); }

private:
    bool Step(Routine& r, int loops);

    std::vector<DelayedAction> _delayedActions;
    RoutineHandle _sequenceRoutine;
    // Every routine started and maybe still running: they all refer to this sequence.
    std::vector<RoutineHandle> _started;
};

}  // namespace vesk
