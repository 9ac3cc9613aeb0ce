/*
 * Starts while-loops and delayed calls on a component by handing the functions to Routines, which
 * runs them. ExecuteWhile also returns a WhileRoutine, whose own copy of the functions lets the
 * caller end the loop early.
 */
#include "core/routine_extensions.h"

#include <utility>

#include "platform/scene/component.h"

namespace vesk {

WhileRoutine::WhileRoutine(Component* owner, RoutineHandle routine_, NoVarFunction doFunction,
                           ReturnBoolFunction whileFunction, NoVarFunction onCompleteFunction)
    : routine(routine_),
      DoFunction(std::move(doFunction)),
      WhileFunction(std::move(whileFunction)),
      OnCompleteFunction(std::move(onCompleteFunction)),
      _owner(owner) {}

void WhileRoutine::Exit() {
    Routines::Stop(routine);
    // Clearing the handle means a second Exit no longer refers to the routine stopped here.
    routine = {};
}

void WhileRoutine::Stop() {
    Exit();
    // Runs on each call to Stop, whether or not the routine was still running.
    if (OnCompleteFunction) OnCompleteFunction();
}

WhileRoutine RoutineExtensions::ExecuteWhile(Component& owner, NoVarFunction doFunc,
                                             ReturnBoolFunction whileFunc, NoVarFunction onEnd) {
    // The functions are moved only on the next line, because RunWhile needs them first.
    const RoutineHandle h = Routines::RunWhile(owner, whileFunc, doFunc, onEnd);
    return WhileRoutine(&owner, h, std::move(doFunc), std::move(whileFunc), std::move(onEnd));
}

RoutineHandle RoutineExtensions::WaitSecondsToExecute(Component& owner, float waitSeconds, Action function) {
    return Routines::WaitSeconds(owner, waitSeconds, std::move(function));
}

RoutineHandle RoutineExtensions::WaitFramesToExecute(Component& owner, int frames, Action function) {
    return Routines::WaitFrames(owner, frames, std::move(function));
}

}  // namespace vesk
