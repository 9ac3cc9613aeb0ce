#include "core/vesk_routine.h"

#include "core/vesk_gizmo_helper.h"

namespace vesk {

VeskRoutineSequence& VeskRoutineSequence::operator=(const VeskRoutineSequence& o) {
    if (this != &o) _delayedActions = o._delayedActions;
    return *this;
}

VeskRoutineSequence::~VeskRoutineSequence() {
    for (RoutineHandle h : _started) Routines::Stop(h);
}

VeskRoutineSequence& VeskRoutineSequence::Append(float delay, Action func) {
    _delayedActions.push_back(DelayedAction{delay, std::move(func)});
    return *this;
}

void VeskRoutineSequence::StartLoop(int count) {
    if (count == 0) return;
    // Counter: loops completed; Phase: 2 x entry index, +1 while waiting for that entry's delay.
    _sequenceRoutine =
        Routines::Start(VeskGizmoHelper::Instance(), [this, count](Routine& r) { return Step(r, count); });
    std::erase_if(_started, [](RoutineHandle h) { return !Routines::IsRunning(h); });
    if (Routines::IsRunning(_sequenceRoutine)) _started.push_back(_sequenceRoutine);
}

bool VeskRoutineSequence::Step(Routine& r, int loops) {
    for (;;) {
        int entry = r.Phase / 2;
        if (entry >= static_cast<int>(_delayedActions.size())) {
            // An empty list ends at once, even when looping forever (it would never yield).
            if (_delayedActions.empty()) return false;
            ++r.Counter;
            if (loops > 0 && r.Counter >= loops) return false;
            r.Phase = 0;
            entry = 0;
        }
        if (r.Phase % 2 == 0) {
            r.Phase += 1;
            r.WaitSeconds(_delayedActions[static_cast<std::size_t>(entry)].Delay);
            return true;
        }
        r.Phase += 1;
        const RoutineHandle self = r.Handle();
        // Copied: the action may append to the list (moving its storage) or stop the sequence.
        Action action = _delayedActions[static_cast<std::size_t>(entry)].Func;
        if (action) action();
        if (!Routines::IsRunning(self)) return false;  // stopped, or the sequence is gone
    }
}

void VeskRoutineSequence::Stop() {
    Routines::Stop(_sequenceRoutine);
}

}  // namespace vesk
