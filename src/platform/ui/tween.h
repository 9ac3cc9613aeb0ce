#pragma once
// Tweens: values animated over unscaled time, so they run while the game is frozen (time scale 0).
// A tween animates an image's or a group's alpha, a widget's screen position, an entity's world
// position or scale, or any float through a setter; along an ease or a curve, with a delay, loops
// (endless: -1) and a completion callback that fires exactly once. Sequences chain tweens,
// intervals and callbacks and loop as a whole. Slots are pooled: a running tween allocates nothing.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/base/curve.h"
#include "platform/base/inplace_function.h"
#include "platform/scene/object.h"

namespace vesk {

class Entity;
class UiGraphic;
class UiGroup;
class UiRect;

enum class Ease : int {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InBack = 10,
    OutBack = 11,
    InOutBack = 12,
    OutBounce = 13,
};
/// The eased value of t in 0..1 (0 → 0, 1 → 1).
float EaseValue(Ease ease, float t);

enum class LoopType : int {
    Restart = 0,      ///< every loop runs from the start value to the end value
    Yoyo = 1,         ///< every other loop runs backwards
    Incremental = 2,  ///< every loop continues from where the previous one ended
};

/// A handle to a tween or a sequence; stays safe to use after the tween ended (it is inactive then).
class Tween {
public:
    Tween() = default;
    /// Made by Tweens; a hand-made handle to a slot that does not match is simply inactive.
    Tween(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}
    /// Running (or waiting for its delay or its sequence).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    /// Shapes progress by a curve over 0..1 instead of an ease (the curve is copied).
    Tween& SetCurve(const Curve& curve);
    /// Number of loops; -1 loops forever (and never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    /// The start value; without it the tween starts from the property's value when it begins.
    Tween& From(float value);
    Tween& From(glm::vec2 value);
    Tween& From(glm::vec3 value);
    /// Fires once, when the last loop ends (not when killed).
    Tween& OnComplete(Action action);
    /// An extra object that Tweens::Kill(target) matches; the tween also ends quietly once that
    /// object is destroyed (so a setter that points into it is never called after).
    Tween& SetTarget(const Object& target);

    /// Stops it; with `complete` it first jumps to the end and fires its completion.
    void Kill(bool complete = false);
    /// Jumps to the end and fires the completion (endless loops end where their loop ends).
    void Complete() { Kill(true); }

    std::uint32_t Index() const { return _index; }
    std::uint32_t Generation() const { return _generation; }
    bool operator==(const Tween&) const = default;

protected:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  ///< 0: empty handle
};

class Sequence : public Tween {
public:
    Sequence() = default;
    /// Adds a tween after everything added so far (the tween is taken over by the sequence).
    Sequence& Append(Tween t);
    /// Adds a tween that starts together with the previously appended one.
    Sequence& Join(Tween t);
    /// Adds a tween at a fixed time from the sequence's start.
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Action action);

    using Tween::Tween;
};

class Tweens {
public:
    /// Alpha of an image or text.
    static Tween Fade(UiGraphic& graphic, float to, float duration);
    /// Alpha of a group.
    static Tween Fade(UiGroup& group, float to, float duration);
    /// The widget's pivot, in screen pixels.
    static Tween Move(UiRect& rect, glm::vec2 screenTo, float duration);
    /// The widget's anchored position, in canvas units.
    static Tween MoveAnchored(UiRect& rect, glm::vec2 to, float duration);
    /// An entity's world position.
    static Tween Move(Entity& entity, glm::vec3 to, float duration);
    /// An entity's local scale (also scales a widget around its pivot).
    static Tween Scale(Entity& entity, glm::vec3 to, float duration);
    static Tween Scale(Entity& entity, float to, float duration) {
        return Scale(entity, glm::vec3(to), duration);
    }
    /// Any float: the setter receives the value every update.
    static Tween Value(float from, float to, float duration, InplaceFunction<void(float), 48> setter);
    static Sequence CreateSequence();

    /// Kills every tween and sequence whose target (the animated object, its entity, or the object
    /// given to SetTarget) is `target`; a sequence goes as a whole when one of its members targets
    /// it. Returns how many were killed.
    static int Kill(const Object& target, bool complete = false);
    static void KillAll();

    /// Advances every tween by an unscaled step. Tweens made during the call start in the next one.
    /// The scene's interface calls it once per frame (UiSystem::AdvanceTweens).
    static void Update(float unscaledDelta);
    /// Tweens and sequences at the top level that are still running.
    static int ActiveCount();
};

}  // namespace vesk
