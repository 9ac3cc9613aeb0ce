/*
 * Picks a state from integer parameters each frame, advances the clock of that state and of the
 * one it replaced, and writes the blended pose into the bones' local transforms. Bind resolves
 * clip tracks to transforms and has to run before a state is entered, because Evaluate indexes the
 * bindings by state. Play, CrossFade, OnStart and OnUpdate all change state through Enter. At most
 * two states are tracked, so a change during a fade drops the older one.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/animation_clip.h"
#include "platform/scene/entity.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace vesk {

// Linear search; with duplicate names the first one wins, and -1 means not found.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < Parameters.size(); ++i)
        if (Parameters[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Bindings point into this entity's tree; a copy binds anew to its own bones.
Animator::Animator(const Animator& o)
    : Component(o), Controller(o.Controller), Speed(o.Speed), _params(o._params) {}

void Animator::Bind() {
    _bound = true;
    if (!Controller) return;
    // Values set before binding already have the controller's size and are kept; otherwise the
    // list is filled with the defaults.
    if (_params.size() != Controller->Parameters.size()) {
        _params.clear();
        for (const AnimatorParameter& p : Controller->Parameters) _params.push_back(p.Default);
    }
    _bindings.assign(Controller->States.size(), Binding{});
    for (std::size_t s = 0; s < Controller->States.size(); ++s) {
        const AnimationClip* clip = Controller->States[s].Clip;
        if (!clip) continue;
        // A track whose bone is missing still takes a slot, so Bones[i] always belongs to track i
        // of the clip. An empty path is the animator's own transform.
        for (const auto& track : clip->Tracks)
            _bindings[s].Bones.push_back(track.Path.empty() ? &GetTransform()
                                                            : GetTransform().Find(track.Path));
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (!Controller) return;
    const int i = Controller->FindParameter(name);
    if (i < 0) return;
    // Filling in the defaults here lets a parameter be set before the first Bind.
    if (_params.size() != Controller->Parameters.size()) {
        _params.clear();
        for (const AnimatorParameter& p : Controller->Parameters) _params.push_back(p.Default);
    }
    _params[static_cast<std::size_t>(i)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    if (!Controller) return 0;
    const int i = Controller->FindParameter(name);
    if (i < 0) return 0;
    // Until the parameter list is filled, the controller's default is the answer.
    if (static_cast<std::size_t>(i) < _params.size()) return _params[static_cast<std::size_t>(i)];
    return Controller->Parameters[static_cast<std::size_t>(i)].Default;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (!Controller || _current < 0) return none;
    return Controller->States[static_cast<std::size_t>(_current)].Name;
}

void Animator::Enter(int state, float fade) {
    // Entering the current state again does not restart its clip.
    if (state == _current) return;
    _previous = _current;
    _previousTime = _time;
    _current = state;
    _time = 0;
    // With no previous state there is nothing to blend from, so the first state shows at full
    // weight at once.
    _fadeDuration = _previous >= 0 ? fade : 0.0f;
    _fade = 0;
}

void Animator::Play(std::string_view state) {
    if (!Controller) return;
    const int s = Controller->FindState(state);
    if (s < 0) return;
    if (!_bound) Bind();
    Enter(s, 0.0f);
}

void Animator::CrossFade(std::string_view state, float duration) {
    if (!Controller) return;
    const int s = Controller->FindState(state);
    if (s < 0) return;
    if (!_bound) Bind();
    Enter(s, duration);
}

void Animator::OnStart() {
    if (!_bound) Bind();
    // A state chosen by Play or CrossFade before the start is kept. The default index is clamped:
    // 7 with three states becomes 2.
    if (_current < 0 && Controller && !Controller->States.empty())
        Enter(std::clamp(Controller->DefaultState, 0, static_cast<int>(Controller->States.size()) - 1), 0.0f);
}

void Animator::OnUpdate() {
    if (!Controller || Controller->States.empty()) return;
    if (!_bound) Bind();
    // The first state whose condition holds, unless the current one still holds.
    const AnimatorState* cur =
        _current >= 0 ? &Controller->States[static_cast<std::size_t>(_current)] : nullptr;
    const bool curHolds =
        cur && cur->Parameter >= 0 && _params[static_cast<std::size_t>(cur->Parameter)] == cur->Value;
    // When no condition matches, the current state stays. A state without a parameter never holds
    // by itself, so it gives way as soon as another state's condition is met.
    if (!curHolds) {
        for (std::size_t s = 0; s < Controller->States.size(); ++s) {
            const AnimatorState& st = Controller->States[s];
            if (st.Parameter >= 0 && static_cast<std::size_t>(st.Parameter) < _params.size() &&
                _params[static_cast<std::size_t>(st.Parameter)] == st.Value) {
                Enter(static_cast<int>(s), Controller->TransitionDuration);
                break;
            }
        }
    }
    // Speed scales the fade as well as the clips: at Speed 2 a 0.15 s transition takes 0.075 s. A
    // state's own Speed affects only its clip time.
    const float dt = Time::DeltaTime() * Speed;
    if (_current >= 0) _time += dt * Controller->States[static_cast<std::size_t>(_current)].Speed;
    if (_previous >= 0) _previousTime += dt * Controller->States[static_cast<std::size_t>(_previous)].Speed;
    if (_fadeDuration > 0) {
        _fade += dt;
        if (_fade >= _fadeDuration) _previous = -1, _fadeDuration = 0;
    } else {
        _previous = -1;
    }
    Evaluate();
}

void Animator::Evaluate() {
    if (!Controller || _current < 0) return;
    const AnimatorState& st = Controller->States[static_cast<std::size_t>(_current)];
    if (!st.Clip) return;
    const Binding& b = _bindings[static_cast<std::size_t>(_current)];
    // Weight of the current state: 0.05 s into a 0.15 s fade it is one third, and without a fade
    // it is 1.
    const float w = _fadeDuration > 0 ? std::clamp(_fade / _fadeDuration, 0.0f, 1.0f) : 1.0f;
    const AnimatorState* prev =
        (_previous >= 0 && w < 1.0f) ? &Controller->States[static_cast<std::size_t>(_previous)] : nullptr;
    const Binding* pb = prev ? &_bindings[static_cast<std::size_t>(_previous)] : nullptr;
    for (std::size_t i = 0; i < b.Bones.size(); ++i) {
        Transform* t = b.Bones[i];
        if (!t) continue;
        // Starting from the bone's present pose means that whatever Sample leaves unwritten stays
        // as it is.
        glm::quat r = t->LocalRotation();
        glm::vec3 p = t->LocalPosition();
        st.Clip->Sample(static_cast<int>(i), _time, r, p);
        if (prev && prev->Clip) {
            // The two clips may list their bones in different orders, so the match is made by
            // transform and not by track index. A bone the previous clip lacks takes the current
            // clip's pose unblended.
            for (std::size_t j = 0; j < pb->Bones.size(); ++j) {
                if (pb->Bones[j] != t) continue;
                glm::quat pr = r;
                glm::vec3 pp = p;
                prev->Clip->Sample(static_cast<int>(j), _previousTime, pr, pp);
                r = glm::slerp(pr, r, w);
                p = glm::mix(pp, p, w);
                break;
            }
        }
        t->SetLocalRotation(r);
        t->SetLocalPosition(p);
    }
}

}  // namespace vesk
