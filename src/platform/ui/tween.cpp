/*
 * Runs timed animations of UI and entity properties, plain values and sequences of these, all held
 * as slots in one pool. Handles name a slot by index and generation, so a handle to a released
 * slot finds nothing. Tweens::Update advances the top-level slots; Eval passes each to EvalTween
 * or EvalSequence, and a sequence drives its own members from its local time. Setters and
 * callbacks may start or kill tweens in the middle of this, which can move the slot vector or
 * release the running slot. Code that continues after such a call therefore looks the slot up
 * again by index.
 */
#include "platform/ui/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"

namespace vesk {
namespace {

// Tolerance in seconds, so that rounding in the summed time does not delay an end by another
// update.
constexpr double kEps = 1e-6;

enum class Kind : int {
    GraphicAlpha = 0,
    GroupAlpha = 1,
    RectScreen = 2,
    RectAnchored = 3,
    EntityPosition = 4,
    EntityScale = 5,
    Value = 6,
    Sequence = 7,
    Callback = 8,
};

// Dead means that the animated or tied object is gone: the tween is dropped without its completion
// action.
enum class Status : int { Running = 0, Finished = 1, Dead = 2 };

// One record serves every kind. Members of a sequence form a linked list through indices
// (firstChild, next), which stay valid when the vector grows, as pointers would not.
struct Slot {
    // Starts at 1 because Find rejects generation 0.
    std::uint32_t generation = 1;
    bool alive = false;
    bool killed = false;  ///< a sequence member stopped through its handle
    bool started = false;
    bool hasFrom = false;
    bool hasCurve = false;
    bool finished = false;  ///< a sequence member that reached its end in the current loop
    Kind kind = Kind::Value;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    // Either -1 for endless or at least 1; SetLoops keeps it so.
    int loops = 1;
    int cycle = 0;  ///< sequences: the loop being played
    // The object whose property is written; entity is its owner and extra the object given to
    // SetTarget. Tweens::Kill matches any of the three.
    ObjectId target;
    ObjectId entity;
    ObjectId extra;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    // The pool's serial at allocation; Update uses it to skip slots made during its own pass.
    std::uint64_t createdIn = 0;
    Curve curve;
    Action onComplete;
    InplaceFunction<void(float), 48> setter;
    // Sequence membership and layout.
    int parent = -1;
    // Offset in seconds from the start of the parent's loop.
    double start = 0;
    int firstChild = -1;
    int lastChild = -1;
    int next = -1;
    // Where the next Append begins. lastStart is where Join begins, and length is the end of the
    // latest member or interval, which is the length of one loop.
    double cursor = 0;
    double lastStart = 0;
    double length = 0;
};

struct Pool {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::uint64_t serial = 1;
    Pool() {
        slots.reserve(512);
        free.reserve(512);
    }
};

// The pool is created on first use and not deleted, so it outlives static objects that may still
// hold handles at exit.
Pool& P() {
    static Pool* pool = new Pool();
    return *pool;
}

// The pointer holds only until the pool grows, so do not keep it across Allocate or a user
// callback.
Slot* Find(std::uint32_t index, std::uint32_t generation) {
    Pool& p = P();
    if (generation == 0 || index >= p.slots.size()) return nullptr;
    Slot& s = p.slots[index];
    return (s.alive && s.generation == generation) ? &s : nullptr;
}

int Allocate(Kind kind) {
    Pool& p = P();
    std::uint32_t i;
    if (!p.free.empty()) {
        i = p.free.back();
        p.free.pop_back();
    } else {
        i = static_cast<std::uint32_t>(p.slots.size());
        p.slots.emplace_back();
        // Room for a curve of up to 8 keys: copying a designer curve in later reuses it.
        p.slots.back().curve = Curve(std::vector<CurveKey>(8));
    }
    Slot& s = p.slots[i];
    // Every field back to its default but the generation and the curve's storage (kept for reuse).
    const std::uint32_t gen = s.generation;
    Curve curve = std::move(s.curve);
    s = Slot{};
    s.generation = gen;
    s.curve = std::move(curve);
    s.alive = true;
    s.kind = kind;
    s.createdIn = p.serial;
    return static_cast<int>(i);
}

// Members go before their sequence, and each next index is read before its slot is released.
// Raising the generation makes the old handles stale.
void Release(int i) {
    Pool& p = P();
    for (int c = p.slots[static_cast<std::size_t>(i)].firstChild; c >= 0;) {
        const int nextChild = p.slots[static_cast<std::size_t>(c)].next;
        Release(c);
        c = nextChild;
    }
    Slot& s = p.slots[static_cast<std::size_t>(i)];
    s.alive = false;
    s.onComplete.Reset();
    s.setter.Reset();
    // On wrap-around 0 is skipped, since it marks an invalid handle.
    if (++s.generation == 0) s.generation = 1;
    p.free.push_back(static_cast<std::uint32_t>(i));
}

Slot& At(int i) {
    return P().slots[static_cast<std::size_t>(i)];
}

template <class T>
T* Resolve(ObjectId id) {
    return static_cast<T*>(Object::Resolve(id));
}

// False means that the target no longer resolves; callers turn that into Status::Dead.
bool Read(const Slot& s, glm::vec3& v) {
    switch (s.kind) {
        case Kind::GraphicAlpha:
            if (auto* g = Resolve<UiGraphic>(s.target)) return v = glm::vec3(g->Color.a, 0, 0), true;
            return false;
        case Kind::GroupAlpha:
            if (auto* g = Resolve<UiGroup>(s.target)) return v = glm::vec3(g->Alpha, 0, 0), true;
            return false;
        case Kind::RectScreen:
            if (auto* r = Resolve<UiRect>(s.target)) return v = glm::vec3(r->ScreenPosition(), 0), true;
            return false;
        case Kind::RectAnchored:
            if (auto* r = Resolve<UiRect>(s.target)) return v = glm::vec3(r->AnchoredPosition, 0), true;
            return false;
        case Kind::EntityPosition:
            if (auto* e = Resolve<Entity>(s.target)) return v = e->GetTransform().Position(), true;
            return false;
        case Kind::EntityScale:
            if (auto* e = Resolve<Entity>(s.target)) return v = e->GetTransform().LocalScale(), true;
            return false;
        default:
            return true;  // values always have their start value
    }
}

bool Write(const Slot& s, const glm::vec3& v) {
    switch (s.kind) {
        case Kind::GraphicAlpha:
            if (auto* g = Resolve<UiGraphic>(s.target)) return g->Color.a = v.x, true;
            return false;
        case Kind::GroupAlpha:
            if (auto* g = Resolve<UiGroup>(s.target)) return g->Alpha = v.x, true;
            return false;
        case Kind::RectScreen:
            if (auto* r = Resolve<UiRect>(s.target)) return r->SetScreenPosition({v.x, v.y}), true;
            return false;
        case Kind::RectAnchored:
            if (auto* r = Resolve<UiRect>(s.target)) return r->AnchoredPosition = {v.x, v.y}, true;
            return false;
        case Kind::EntityPosition:
            if (auto* e = Resolve<Entity>(s.target)) return e->GetTransform().SetPosition(v), true;
            return false;
        case Kind::EntityScale:
            if (auto* e = Resolve<Entity>(s.target)) return e->GetTransform().SetLocalScale(v), true;
            return false;
        case Kind::Value:
            if (s.setter) {
                auto setter = s.setter;  // the setter may start or kill tweens (and move the pool)
                setter(v.x);
            }
            return true;
        default:
            return true;
    }
}

/// Loops counted inside a sequence: an endless member plays once.
int EffectiveLoops(const Slot& s) {
    return (s.loops < 0 && s.parent >= 0) ? 1 : s.loops;
}

// Total time including the delay: delay 0.5, duration 2 and 3 loops give 6.5. An endless tween
// counts as one loop, and a callback takes no time.
double Length(const Slot& s) {
    const int loops = std::max(1, EffectiveLoops(s));
    switch (s.kind) {
        case Kind::Sequence:
            return s.delay + s.length * (s.loops < 0 ? 1 : loops);
        case Kind::Callback:
            return 0;
        default:
            return s.delay + static_cast<double>(s.duration) * (s.loops < 0 ? 1 : loops);
    }
}

// Progress p is within one loop. With from 0, to 10 and linear ease, Incremental at cycle 2 and p
// 0.5 gives 20 + 5 = 25. Yoyo flips p before easing, so odd cycles retrace the same curve
// backwards.
bool ApplyAt(const Slot& s, int cycle, float p) {
    float q = p;
    if (s.loopType == LoopType::Yoyo && (cycle & 1)) q = 1.0f - p;
    const float e = s.hasCurve ? s.curve.Evaluate(q) : EaseValue(s.ease, q);
    glm::vec3 base = s.from;
    const glm::vec3 delta = s.to - s.from;
    if (s.loopType == LoopType::Incremental) base += delta * static_cast<float>(cycle);
    return Write(s, base + delta * e);
}

Status Eval(int i, double tau);

Status EvalTween(int i, double tau) {
    Slot& s = At(i);
    // A tween tied to an object (SetTarget) ends with it: its setter may point into it.
    if (s.extra.generation != 0 && !Object::Resolve(s.extra)) return Status::Dead;
    if (tau < s.delay) return Status::Running;
    const double t = tau - s.delay;
    // The start value is read after the delay, so the tween sets off from wherever its target is
    // by then. The flag stays set, so later loops of a sequence reuse that first value.
    if (!s.started) {
        s.started = true;
        if (!s.hasFrom && !Read(s, s.from)) return Status::Dead;
    }
    const int loops = EffectiveLoops(s);
    const double d = s.duration;
    // Without a duration there is nothing to divide by, so it jumps to the end of its last loop.
    if (d <= 0) return ApplyAt(s, std::max(loops, 1) - 1, 1.0f) ? Status::Finished : Status::Dead;
    // Must come before the division below: with d 2 and 3 loops, t = 6 would give cycle 3, a
    // fourth loop. Here it lands on cycle 2 with p 1 instead.
    if (loops >= 0 && t >= d * loops - kEps)
        return ApplyAt(s, loops - 1, 1.0f) ? Status::Finished : Status::Dead;
    // For d 2, t = 5 gives cycle 2 and p 0.5.
    const int cycle = static_cast<int>(std::floor(t / d));
    const float p = static_cast<float>((t - cycle * d) / d);
    return ApplyAt(s, cycle, p) ? Status::Running : Status::Dead;
}

/// Plays the members of sequence i up to `local` seconds into the current loop. False when a
/// member's callback killed the sequence.
bool AdvanceMembers(int seq, double local) {
    // A callback can kill the sequence and start something new in the same slot; the generation
    // tells the two apart.
    const std::uint32_t gen = At(seq).generation;
    for (int c = At(seq).firstChild; c >= 0; c = At(c).next) {
        // The finished flag makes a member complete once per loop, though this runs on every
        // update.
        if (At(c).killed || At(c).finished) continue;
        const double tau = local - At(c).start;
        if (tau < 0) continue;
        const Status st = Eval(c, tau);
        // Checked before touching the member again, because members are released together with
        // their sequence.
        if (!At(seq).alive || At(seq).generation != gen) return false;
        if (st == Status::Dead) {
            // The member stays linked but is skipped from now on, in later loops too; the rest of
            // the sequence plays on.
            At(c).killed = true;
        } else if (st == Status::Finished) {
            At(c).finished = true;
            // A Callback member has already run its action in Eval, so it must not run here again.
            if (At(c).kind != Kind::Callback && At(c).onComplete) {
                // Copied first, because the action may kill the sequence and so reset the stored
                // one while it runs.
                Action cb = At(c).onComplete;
                cb();
                if (!At(seq).alive || At(seq).generation != gen) return false;
            }
        }
    }
    return true;
}

// Makes members playable for the next loop. Killed flags and start values are kept, and nested
// sequences start again from their first loop.
void ResetMembers(int seq) {
    for (int c = At(seq).firstChild; c >= 0; c = At(c).next) {
        At(c).finished = false;
        if (At(c).kind == Kind::Sequence) {
            At(c).cycle = 0;
            ResetMembers(c);
        }
    }
}

Status EvalSequence(int i, double tau) {
    if (tau < At(i).delay) return Status::Running;
    const double t = tau - At(i).delay;
    At(i).started = true;
    const double len = At(i).length;
    const int loops = EffectiveLoops(At(i));
    if (len <= kEps) {  // only instantaneous members: play them once and end
        AdvanceMembers(i, 0.0);
        return Status::Finished;
    }
    const std::uint32_t gen = At(i).generation;
    bool finishing = false;
    int target;
    double local;
    // The last loop is played up to exactly len, so members and callbacks that end there still
    // complete.
    if (loops >= 0 && t >= len * loops - kEps) {
        finishing = true;
        target = loops - 1;
        local = len;
    } else {
        // With len 2, t = 5 gives loop 2 at 1 second into it.
        target = static_cast<int>(std::floor(t / len));
        local = t - target * len;
    }
    // A step longer than many loops plays the loop it lands in, not every loop in between.
    if (target - At(i).cycle > 2) At(i).cycle = target - 1;
    // Each loop passed is first played to its end, so its last values are written and its
    // callbacks fire before the members are reset. From cycle 0 to target 5, cycle has just been
    // set to 4, so this runs once.
    while (At(i).cycle < target) {
        // The sequence is gone here; callers compare alive and generation before they use the
        // status.
        if (!AdvanceMembers(i, len)) return Status::Running;
        ResetMembers(i);
        ++At(i).cycle;
    }
    if (!AdvanceMembers(i, local) || !At(i).alive || At(i).generation != gen) return Status::Running;
    return finishing ? Status::Finished : Status::Running;
}

// Evaluates slot i at tau seconds on its own clock, delay included. User code may run inside, so
// references to slots taken before the call may no longer hold.
Status Eval(int i, double tau) {
    switch (At(i).kind) {
        case Kind::Sequence:
            return EvalSequence(i, tau);
        case Kind::Callback: {
            if (tau < 0) return Status::Running;
            if (At(i).onComplete) {
                Action cb = At(i).onComplete;
                cb();
            }
            return Status::Finished;
        }
        default:
            return EvalTween(i, tau);
    }
}

// The slot is released before the action runs, so the action sees the tween as inactive and may
// start a new one in the same slot. The copy keeps the action alive after Release resets it.
void Finish(int i) {
    Action cb = At(i).onComplete;
    Release(i);
    if (cb) cb();
}

/// Brings a top-level tween or sequence to its end (an endless one to the end of its current loop).
void RunToEnd(int i) {
    Slot& s = At(i);
    double len = s.kind == Kind::Sequence ? s.length : s.duration;
    // An endless tween is made finite at its current loop: len 2 and 5 seconds past the delay give
    // cycle 2, so 3 loops, ending at 6.
    if (s.loops < 0) {
        const double t = std::max(0.0, s.elapsed - s.delay);
        const int cycle = len > 0 ? static_cast<int>(std::floor(t / len)) : 0;
        s.loops = cycle + 1;
    }
    Eval(i, s.delay + len * std::max(1, s.loops) + kEps);
}

// Without complete, the tween stops where it is and its completion action does not run.
void KillIndex(int i, bool complete) {
    Slot& s = At(i);
    // Only flagged, since freeing the slot would break the sequence's list; Release of the
    // sequence frees it.
    if (s.parent >= 0) {  // a member goes only with its sequence
        s.killed = true;
        return;
    }
    if (complete) {
        if (s.kind != Kind::Callback) RunToEnd(i);
        if (!At(i).alive) return;  // a callback on the way killed it
        Finish(i);
    } else {
        Release(i);
    }
}

// Time is added before evaluating, so the first update already shows progress. The slot is
// finished or released only if it still holds the same tween afterwards.
void Advance(int i, double dt) {
    const std::uint32_t gen = At(i).generation;
    At(i).elapsed += dt;
    const Status st = Eval(i, At(i).elapsed);
    if (!At(i).alive || At(i).generation != gen) return;  // killed by a callback it fired
    if (st == Status::Dead)
        Release(i);
    else if (st == Status::Finished)
        Finish(i);
}

// Leaves from unset, so EvalTween reads it from the target unless From is called. A negative
// duration becomes 0, which jumps to the end.
int NewTween(Kind kind, const Object* target, const Entity* entity, glm::vec3 to, float duration) {
    const int i = Allocate(kind);
    Slot& s = At(i);
    if (target) s.target = target->Id();
    if (entity) s.entity = entity->Id();
    s.to = to;
    s.duration = std::max(0.0f, duration);
    return i;
}

Tween HandleOf(int i) {
    return Tween(static_cast<std::uint32_t>(i), At(i).generation);
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kPi = 3.14159265358979f;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) * 0.5f
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) * 0.5f;
        // Four arcs of one parabola: each branch shifts t to the middle of its arc and adds that
        // arc's lowest value. The first arc reaches 1 at t = 1/2.75, and the second dips to 0.75
        // at 1.5/2.75.
        case Ease::OutBounce: {
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) return t -= 1.5f / d1, n1 * t * t + 0.75f;
            if (t < 2.5f / d1) return t -= 2.25f / d1, n1 * t * t + 0.9375f;
            return t -= 2.625f / d1, n1 * t * t + 0.984375f;
        }
    }
    return t;
}

// --- Tween handle ---

bool Tween::IsActive() const {
    // A killed member keeps its slot until its sequence ends, yet counts as inactive.
    const Slot* s = Find(_index, _generation);
    return s && !s->killed;
}

Tween& Tween::SetEase(Ease ease) {
    // Ease and curve replace each other; the last one set wins.
    if (Slot* s = Find(_index, _generation)) s->ease = ease, s->hasCurve = false;
    return *this;
}

Tween& Tween::SetCurve(const Curve& curve) {
    if (Slot* s = Find(_index, _generation)) s->curve = curve, s->hasCurve = true;
    return *this;
}

// Any negative count means endless, and 0 becomes 1.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Slot* s = Find(_index, _generation))
        s->loops = loops < 0 ? -1 : std::max(1, loops), s->loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Slot* s = Find(_index, _generation)) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::From(float value) {
    return From(glm::vec3(value, 0, 0));
}
Tween& Tween::From(glm::vec2 value) {
    return From(glm::vec3(value, 0));
}
Tween& Tween::From(glm::vec3 value) {
    if (Slot* s = Find(_index, _generation)) {
        s->from = value;
        s->hasFrom = true;
        // A Value tween is left out because Write would run the caller's setter at once.
        if (!s->started && s->kind != Kind::Value) Write(*s, value);  // shown from the first frame
    }
    return *this;
}

Tween& Tween::OnComplete(Action action) {
    if (Slot* s = Find(_index, _generation)) s->onComplete = std::move(action);
    return *this;
}

// The tween dies with this object, and Tweens::Kill on the object finds it. Value tweens need this
// when their setter refers to an object, as they have no target of their own.
Tween& Tween::SetTarget(const Object& target) {
    if (Slot* s = Find(_index, _generation)) s->extra = target.Id();
    return *this;
}

void Tween::Kill(bool complete) {
    if (Slot* s = Find(_index, _generation); s && !s->killed) KillIndex(static_cast<int>(_index), complete);
}

// --- Sequence ---

namespace {
/// The member's slot index when it can join the sequence: a running top-level tween.
int Member(std::uint32_t seqIndex, std::uint32_t seqGen, const Tween& t) {
    Slot* sq = Find(seqIndex, seqGen);
    Slot* m = Find(t.Index(), t.Generation());
    // A tween that already has a parent is refused, since its single next link can serve only one
    // list; a sequence cannot join itself.
    if (!sq || !m || sq->kind != Kind::Sequence || m->parent >= 0 || m == sq) return -1;
    return static_cast<int>(t.Index());
}

// The member's length is measured here once. Set its delay, loops and, for a nested sequence, its
// members before adding it, because later changes do not move what follows or lengthen the
// sequence.
void Link(int seq, int member, double start) {
    Slot& m = At(member);
    m.parent = seq;
    m.start = start;
    // From now on the member's time comes from the sequence, so time it ran alone is dropped.
    m.elapsed = 0;
    m.next = -1;
    Slot& s = At(seq);
    if (s.lastChild >= 0)
        At(s.lastChild).next = member;
    else
        s.firstChild = member;
    s.lastChild = member;
    s.length = std::max(s.length, start + Length(At(member)));
}
}  // namespace

// Starts the tween where the sequence ends so far. Append of 2 s sets lastStart 0 and cursor 2;
// Join of 3 s then starts at 0 and moves cursor to 3, where the next Append begins.
Sequence& Sequence::Append(Tween t) {
    if (!t.IsActive()) return *this;
    const int m = Member(_index, _generation, t);
    if (m < 0) return *this;
    const double start = At(static_cast<int>(_index)).cursor;
    Link(static_cast<int>(_index), m, start);
    Slot& s = At(static_cast<int>(_index));
    s.lastStart = start;
    s.cursor = start + Length(At(m));
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    if (!t.IsActive()) return *this;
    const int m = Member(_index, _generation, t);
    if (m < 0) return *this;
    const double start = At(static_cast<int>(_index)).lastStart;
    Link(static_cast<int>(_index), m, start);
    Slot& s = At(static_cast<int>(_index));
    // The longer of the joined tweens decides where the next Append starts.
    s.cursor = std::max(s.cursor, start + Length(At(m)));
    return *this;
}

// Leaves cursor and lastStart alone, so a following Append or Join ignores this tween, though it
// can lengthen the sequence. A negative time becomes 0.
Sequence& Sequence::Insert(float atSeconds, Tween t) {
    if (!t.IsActive()) return *this;
    const int m = Member(_index, _generation, t);
    if (m < 0) return *this;
    Link(static_cast<int>(_index), m, std::max(0.0f, atSeconds));
    return *this;
}

// The length grows too, so a pause at the end is part of each loop. lastStart stays, so a Join
// after the interval still starts with the tween before it.
Sequence& Sequence::AppendInterval(float seconds) {
    if (Slot* s = Find(_index, _generation)) {
        s->cursor += std::max(0.0f, seconds);
        s->length = std::max(s->length, s->cursor);
    }
    return *this;
}

// Takes no time and moves neither cursor nor lastStart. At the very end of a sequence it still
// fires, because the loop is played up to its full length, where its tau is 0.
Sequence& Sequence::AppendCallback(Action action) {
    if (!Find(_index, _generation)) return *this;
    // Allocate may move the slots, so the sequence is looked up by index afterwards.
    const int c = Allocate(Kind::Callback);
    At(c).onComplete = std::move(action);
    Link(static_cast<int>(_index), c, At(static_cast<int>(_index)).cursor);
    return *this;
}

// --- Tweens ---

Tween Tweens::Fade(UiGraphic& g, float to, float duration) {
    // The entity is recorded as well, so Tweens::Kill on the entity also stops tweens of its
    // components.
    return HandleOf(NewTween(Kind::GraphicAlpha, &g, &g.GetEntity(), glm::vec3(to, 0, 0), duration));
}

Tween Tweens::Fade(UiGroup& g, float to, float duration) {
    return HandleOf(NewTween(Kind::GroupAlpha, &g, &g.GetEntity(), glm::vec3(to, 0, 0), duration));
}

Tween Tweens::Move(UiRect& r, glm::vec2 to, float duration) {
    return HandleOf(NewTween(Kind::RectScreen, &r, &r.GetEntity(), glm::vec3(to, 0), duration));
}

Tween Tweens::MoveAnchored(UiRect& r, glm::vec2 to, float duration) {
    return HandleOf(NewTween(Kind::RectAnchored, &r, &r.GetEntity(), glm::vec3(to, 0), duration));
}

Tween Tweens::Move(Entity& e, glm::vec3 to, float duration) {
    return HandleOf(NewTween(Kind::EntityPosition, &e, &e, to, duration));
}

Tween Tweens::Scale(Entity& e, glm::vec3 to, float duration) {
    return HandleOf(NewTween(Kind::EntityScale, &e, &e, to, duration));
}

Tween Tweens::Value(float from, float to, float duration, InplaceFunction<void(float), 48> setter) {
    const int i = NewTween(Kind::Value, nullptr, nullptr, glm::vec3(to, 0, 0), duration);
    At(i).from = glm::vec3(from, 0, 0);
    // With the start value given, EvalTween does not ask Read, which has no object to read from
    // here.
    At(i).hasFrom = true;
    At(i).setter = std::move(setter);
    return HandleOf(i);
}

// Add the members before the next Update: a sequence with zero length finishes the first time it
// is evaluated.
Sequence Tweens::CreateSequence() {
    const int i = Allocate(Kind::Sequence);
    return Sequence(static_cast<std::uint32_t>(i), At(i).generation);
}

namespace {
// Looks into members at any depth, so one member that concerns the object is enough to stop the
// whole sequence.
bool Targets(int i, ObjectId id) {
    const Slot& s = At(i);
    if (s.target == id || s.entity == id || s.extra == id) return true;
    for (int c = s.firstChild; c >= 0; c = At(c).next)
        if (Targets(c, id)) return true;
    return false;
}
}  // namespace

// Returns the number of top-level tweens stopped; a sequence counts once, whatever its members.
int Tweens::Kill(const Object& target, bool complete) {
    const ObjectId id = target.Id();
    int count = 0;
    // The size is read on each pass because completion actions may add slots.
    for (std::size_t i = 0; i < P().slots.size(); ++i) {
        const Slot& s = P().slots[i];
        if (!s.alive || s.parent >= 0) continue;
        if (Targets(static_cast<int>(i), id)) {
            KillIndex(static_cast<int>(i), complete);
            ++count;
        }
    }
    return count;
}

// Drops everything where it stands, with no completion actions; members go with their sequences.
void Tweens::KillAll() {
    for (std::size_t i = 0; i < P().slots.size(); ++i)
        if (P().slots[i].alive && P().slots[i].parent < 0) Release(static_cast<int>(i));
}

void Tweens::Update(float unscaledDelta) {
    Pool& p = P();
    // Raised before the loop, so a tween started by a callback in this pass carries the current
    // serial and waits for the next Update. One started between updates carries the old serial and
    // advances here.
    const std::uint64_t now = ++p.serial;
    // Walks by index and reads the size each time, as callbacks may grow the vector; s must not be
    // used after Advance.
    for (std::size_t i = 0; i < p.slots.size(); ++i) {
        const Slot& s = p.slots[i];
        if (!s.alive || s.killed || s.parent >= 0 || s.createdIn == now) continue;
        Advance(static_cast<int>(i), unscaledDelta);
    }
}

// Sequences count as one, without their members.
int Tweens::ActiveCount() {
    int n = 0;
    for (const Slot& s : P().slots) n += (s.alive && s.parent < 0) ? 1 : 0;
    return n;
}

}  // namespace vesk
