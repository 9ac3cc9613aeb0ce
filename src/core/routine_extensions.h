#pragma once
// Routines started on a component: run an action while a condition holds, or after a delay.
#include "platform/base/inplace_function.h"
#include "platform/scene/object.h"
#include "platform/scene/routines.h"

namespace vesk {

class Component;

/// No arguments, no result.
using NoVarFunction = Action;
/// No arguments, boolean result.
using ReturnBoolFunction = Predicate;

/// The handle of an ExecuteWhile routine and its functions.
class WhileRoutine {
public:
    WhileRoutine() = default;
    WhileRoutine(Component* owner, RoutineHandle routine, NoVarFunction doFunction,
                 ReturnBoolFunction whileFunction, NoVarFunction onCompleteFunction);

    /// Stops the routine (if it still runs).
    void Exit();
    /// Exit(), then OnCompleteFunction (when given).
    void Stop();
    bool Running() const { return Routines::IsRunning(routine); }
    Component* Owner() const { return _owner.Get(); }

    RoutineHandle routine;
    NoVarFunction DoFunction;
    ReturnBoolFunction WhileFunction;
    NoVarFunction OnCompleteFunction;

private:
    Handle<Component> _owner;
};

class RoutineExtensions {
public:
    /// At once and then once per frame: while whileFunc() holds, doFunc(); when it fails, onEnd()
    /// (when given) and the routine ends.
    static WhileRoutine ExecuteWhile(Component& owner, NoVarFunction doFunc, ReturnBoolFunction whileFunc,
                                     NoVarFunction onEnd = nullptr);
    /// Calls `function` after `waitSeconds` of scaled game time.
    static RoutineHandle WaitSecondsToExecute(Component& owner, float waitSeconds, Action function);
    /// Calls `function` after `frames` frames; 0 calls it at once.
    static RoutineHandle WaitFramesToExecute(Component& owner, int frames, Action function);
};

}  // namespace vesk
