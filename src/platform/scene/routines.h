#pragma once
// Routines: small pooled tasks resumed once per frame after the per-frame steps. A routine is a
// step function; each call may set a wait (game seconds, real seconds, frames, or a condition)
// and returns true to be called again after it, false to end. The first step runs at once when
// the routine starts. No C++ coroutines: the step keeps its own state (Phase, Counter, captures).
#include <cstdint>
#include <vector>

#include "platform/base/inplace_function.h"
#include "platform/scene/object.h"

namespace vesk {

class Component;
class Routine;

using RoutineStep = InplaceFunction<bool(Routine&), 192>;

struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0: none
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    /// Resume after `seconds` of scaled game time (does not advance while the time scale is 0).
    void WaitSeconds(float seconds);
    /// Resume after `seconds` of unscaled real time.
    void WaitRealSeconds(float seconds);
    /// Resume after `frames` routine passes (1 = next frame; 0 = next frame as well).
    void WaitFrames(int frames);
    /// Resume on the first pass where the predicate is true (checked every frame).
    void WaitUntil(Predicate condition);

    Component* Owner() const;
    RoutineHandle Handle() const { return _handle; }

    /// Free state for multi-step routines.
    int Phase = 0;
    int Counter = 0;

private:
    friend class Routines;
    enum class Wait : int { None = 0, GameTime = 1, RealTime = 2, Frames = 3, Until = 4 };
    RoutineStep _step;
    Predicate _until;
    ObjectId _owner;
    RoutineHandle _handle;
    double _resumeAt = 0;
    int _framesLeft = 0;
    Wait _wait = Wait::None;
    bool _alive = false;
    std::int64_t _startedFrame = 0;
};

class Routines {
public:
    /// Starts a routine owned by `owner` and runs its first step now. Returns an empty handle when
    /// the routine ended in that first step, or when the owner is not active and enabled (a
    /// warning is logged then, and nothing runs).
    static RoutineHandle Start(Component& owner, RoutineStep step);
    /// Waits `seconds` of game (scaled) or real (unscaled) time, then calls `action` once.
    static RoutineHandle WaitSeconds(Component& owner, float seconds, Action action);
    static RoutineHandle WaitRealSeconds(Component& owner, float seconds, Action action);
    /// Waits `frames` frames, then calls `action`; 0 frames calls at once.
    static RoutineHandle WaitFrames(Component& owner, int frames, Action action);
    /// Calls `action` on the first frame where `condition` holds (at once if it holds now).
    static RoutineHandle WaitUntil(Component& owner, Predicate condition, Action action);
    /// Now and then once per frame: while `condition` holds call `body`; when it fails call `onEnd`.
    static RoutineHandle RunWhile(Component& owner, Predicate condition, Action body, Action onEnd = nullptr);

    static bool IsRunning(RoutineHandle h);
    /// Stops one routine; stopping an ended or empty handle does nothing.
    static void Stop(RoutineHandle h);
    /// Stops every routine of the component (also done when it is disabled or destroyed).
    static void StopAll(const Component& owner);
    /// Resumes every routine whose wait is over (engine only: once per frame).
    static void ResumeAll();
    static int ActiveCount();
    /// Drops every routine (tests, process shutdown).
    static void Clear();

private:
    static Routine* Get(RoutineHandle h);
    static RoutineHandle Allocate();
    static bool Step(Routine& r);
    static bool Ready(Routine& r);
    static void Kill(Routine& r, std::uint32_t index);
};

}  // namespace vesk
