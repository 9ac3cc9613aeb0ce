/*
 * Runs resumable steps on behalf of components. Start runs the first step at once; while the step
 * returns true the routine stays active, and ResumeAll checks its wait once per frame and steps it
 * again. A routine ends when its step returns false, when it is stopped, or when ResumeAll finds
 * its owner gone or inactive. Kill makes its handle stale, but the slot is reused only after the
 * sweep in ResumeAll or after Clear.
 */
#include "platform/scene/routines.h"

#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {
// Times are compared with a small tolerance so that 30 steps of 1/30 s count as one second.
constexpr double kTimeEpsilon = 1e-6;

// The generations run parallel to the slots. A slot in use, or ended but not yet swept, is listed
// in active and must not be in free as well.
struct Pool {
    std::vector<std::unique_ptr<Routine>> slots{};  // stable addresses: a step may start routines
    std::vector<std::uint32_t> generations{};
    std::vector<std::uint32_t> free{};
    std::vector<std::uint32_t> active{};  // start order
    bool dirty = false;
};
Pool& P() {
    static Pool* p = new Pool();
    return *p;
}
}  // namespace

void Routine::WaitSeconds(float seconds) {
    _wait = Wait::GameTime;
    _resumeAt = Time::GameTime() + static_cast<double>(seconds);
}
void Routine::WaitRealSeconds(float seconds) {
    _wait = Wait::RealTime;
    _resumeAt = Time::RealtimeSinceStartup() + static_cast<double>(seconds);
}
void Routine::WaitFrames(int frames) {
    _wait = Wait::Frames;
    // At least one frame, so a count of 0 or less acts as 1.
    _framesLeft = frames < 1 ? 1 : frames;
}
void Routine::WaitUntil(Predicate condition) {
    _wait = Wait::Until;
    _until = std::move(condition);
}
// The id is taken from a Component in Start, which makes the cast valid; a destroyed owner gives
// null.
Component* Routine::Owner() const { return static_cast<Component*>(Object::Resolve(_owner)); }

RoutineHandle Routines::Allocate() {
    Pool& p = P();
    std::uint32_t idx;
    if (!p.free.empty()) {
        idx = p.free.back();
        p.free.pop_back();
    } else {
        idx = static_cast<std::uint32_t>(p.slots.size());
        p.slots.push_back(std::make_unique<Routine>());
        p.generations.push_back(1);
    }
    Routine& r = *p.slots[idx];
    r.Phase = 0;
    r.Counter = 0;
    r._wait = Routine::Wait::None;
    r._alive = true;
    r._handle = RoutineHandle{idx, p.generations[idx]};
    return r._handle;
}

Routine* Routines::Get(RoutineHandle h) {
    Pool& p = P();
    if (h.generation == 0 || h.index >= p.slots.size() || p.generations[h.index] != h.generation) return nullptr;
    Routine* r = p.slots[h.index].get();
    return r->_alive ? r : nullptr;
}

bool Routines::Step(Routine& r) {
    // Cleared first, so a step that returns true without asking for a wait resumes in the next
    // pass.
    r._wait = Routine::Wait::None;
    const char* prevStep = Scene::CurrentStep();
    const Component* prevComponent = Scene::CurrentComponent();
    Scene::SetCurrentStep("routine", r.Owner());
    bool more = r._step(r);  // on an exception the step stays named for the report
    // Start may run a step in the middle of another component's callback, so that callback's step
    // and component are put back for later error reports.
    Scene::SetCurrentStep(prevStep, prevComponent);
    return more && r._alive;
}

bool Routines::Ready(Routine& r) {
    switch (r._wait) {
        case Routine::Wait::None: return true;
        case Routine::Wait::GameTime: return Time::GameTime() + kTimeEpsilon >= r._resumeAt;
        case Routine::Wait::RealTime: return Time::RealtimeSinceStartup() + kTimeEpsilon >= r._resumeAt;
        // Counts down on each call, so Ready may be called only once per pass: with 3 left it
        // gives false, false, true.
        case Routine::Wait::Frames: return --r._framesLeft <= 0;
        case Routine::Wait::Until: return r._until();
    }
    return true;
}

// The index stays in active until the sweep. Freeing it here would let Allocate hand it out again
// while the old entry remains, and the new routine would be stepped twice in a pass.
void Routines::Kill(Routine& r, std::uint32_t index) {
    Pool& p = P();
    if (!r._alive) return;
    r._alive = false;
    r._step.Reset();
    r._until.Reset();
    // The new generation makes existing handles fail in Get; 0 is skipped because it marks an
    // empty handle.
    if (++p.generations[index] == 0) p.generations[index] = 1;
    p.dirty = true;
}

RoutineHandle Routines::Start(Component& owner, RoutineStep step) {
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning(std::string("routine not started: ") + owner.TypeName() + " on '" + owner.GetEntity().Name() +
                     "' is not active");
        return {};
    }
    RoutineHandle h = Allocate();
    Routine& r = *P().slots[h.index];
    r._step = std::move(step);
    r._owner = owner.Id();
    r._startedFrame = Time::FrameCount();
    P().active.push_back(h.index);
    // A routine that finishes in its first step is already over when Start returns, so the caller
    // gets an empty handle.
    if (!Step(r)) {
        Kill(r, h.index);
        return {};
    }
    return h;
}

RoutineHandle Routines::WaitSeconds(Component& owner, float seconds, Action action) {
    return Start(owner, [seconds, action = std::move(action)](Routine& r) {
        // Phase is 0 in the call made by Start, which only sets the wait, and 1 once the wait is
        // over. Even with 0 seconds the action runs in a later frame, because ResumeAll skips
        // routines started in the current one.
        if (r.Phase++ == 0) {
            r.WaitSeconds(seconds);
            return true;
        }
        if (action) action();
        return false;
    });
}

RoutineHandle Routines::WaitRealSeconds(Component& owner, float seconds, Action action) {
    return Start(owner, [seconds, action = std::move(action)](Routine& r) {
        if (r.Phase++ == 0) {
            r.WaitRealSeconds(seconds);
            return true;
        }
        if (action) action();
        return false;
    });
}

RoutineHandle Routines::WaitFrames(Component& owner, int frames, Action action) {
    // With nothing to wait for, the action runs inside this call, whether or not the owner is
    // active.
    if (frames <= 0) {
        if (action) action();
        return {};
    }
    return Start(owner, [frames, action = std::move(action)](Routine& r) {
        if (r.Phase++ == 0) {
            r.WaitFrames(frames);
            return true;
        }
        if (action) action();
        return false;
    });
}

RoutineHandle Routines::WaitUntil(Component& owner, Predicate condition, Action action) {
    return Start(owner, [condition = std::move(condition), action = std::move(action)](Routine& r) {
        // A condition that already holds runs the action inside Start. Otherwise Ready polls it,
        // and phase 1 goes straight to the action without testing it again.
        if (r.Phase == 0 && !condition()) {
            r.Phase = 1;
            r.WaitUntil(condition);
            return true;
        }
        if (action) action();
        return false;
    });
}

RoutineHandle Routines::RunWhile(Component& owner, Predicate condition, Action body, Action onEnd) {
    return Start(owner, [condition = std::move(condition), body = std::move(body), onEnd = std::move(onEnd)](Routine& r) {
        // The first test and body run inside Start, later ones once per frame. A condition that is
        // false from the outset runs only onEnd.
        if (condition()) {
            if (body) body();
            r.WaitFrames(1);
            return true;
        }
        if (onEnd) onEnd();
        return false;
    });
}

bool Routines::IsRunning(RoutineHandle h) { return Get(h) != nullptr; }

void Routines::Stop(RoutineHandle h) {
    if (Routine* r = Get(h)) Kill(*r, h.index);
}

void Routines::StopAll(const Component& owner) {
    Pool& p = P();
    const ObjectId id = owner.Id();
    // Kill leaves active unchanged, so it can be called during this loop.
    for (std::uint32_t idx : p.active) {
        Routine& r = *p.slots[idx];
        if (r._alive && r._owner == id) Kill(r, idx);
    }
}

void Routines::ResumeAll() {
    Pool& p = P();
    const std::int64_t frame = Time::FrameCount();
    const std::size_t n = p.active.size();  // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t idx = p.active[i];
        Routine& r = *p.slots[idx];
        // A routine started earlier in this frame has already had its first step in Start.
        if (!r._alive || r._startedFrame == frame) continue;
        Component* owner = r.Owner();
        if (!owner || !owner->IsActiveAndEnabled()) {
            Kill(r, idx);
            continue;
        }
        if (!Ready(r)) continue;
        if (!Step(r)) Kill(r, idx);
    }
    if (p.dirty) {
        // Packs the living routines in start order: {4, 7, 9} with 7 ended becomes {4, 9}, and 7
        // goes to free.
        std::size_t w = 0;
        for (std::size_t i = 0; i < p.active.size(); ++i) {
            const std::uint32_t idx = p.active[i];
            if (p.slots[idx]->_alive) p.active[w++] = idx;
            else p.free.push_back(idx);
        }
        p.active.resize(w);
        p.dirty = false;
    }
}

int Routines::ActiveCount() {
    int n = 0;
    // Ended routines stay listed until the sweep, so they are left out of the count.
    for (std::uint32_t idx : P().active)
        if (P().slots[idx]->_alive) ++n;
    return n;
}

void Routines::Clear() {
    Pool& p = P();
    for (std::uint32_t idx : p.active) Kill(*p.slots[idx], idx);
    // This also frees routines that had ended earlier and were still waiting for a sweep, which
    // Kill passes over.
    for (std::uint32_t idx : p.active) p.free.push_back(idx);
    p.active.clear();
    p.dirty = false;
}

}  // namespace vesk
