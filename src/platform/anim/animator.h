#pragma once
// The animator: integer parameters select states, each state plays a clip on the bones below the
// animator's entity (child entities found by the clip's bone paths). A change of state cross-fades
// from the current pose over the controller's transition time. Runs in the per-frame step.
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace vesk {

class AnimationClip;
class Transform;

struct AnimatorParameter {
    std::string Name;
    int Default = 0;
};

/// A state plays `Clip`; it is entered when integer parameter `Parameter` equals `Value`
/// (Parameter -1: only by Play or CrossFade).
struct AnimatorState {
    std::string Name;
    const AnimationClip* Clip = nullptr;
    float Speed = 1.0f;
    int Parameter = -1;
    int Value = 0;
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    int DefaultState = 0;
    float TransitionDuration = 0.15f;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

class Animator : public Component {
    VESK_COMPONENT(Animator)
public:
    Animator() = default;
    explicit Animator(const AnimatorController* controller) : Controller(controller) {}
    Animator(const Animator& other);

    const AnimatorController* Controller = nullptr;
    /// Multiplies every state's playback speed.
    float Speed = 1.0f;

    /// Unknown names are ignored (as a missing parameter has no effect).
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void Play(std::string_view state);
    void CrossFade(std::string_view state, float duration);
    /// Index of the current state in the controller, -1 before the first update.
    int CurrentState() const { return _current; }
    const std::string& CurrentStateName() const;
    float StateTime() const { return _time; }
    /// Applies the pose of the current time now (normally done each frame).
    void Evaluate();

    void OnStart() override;
    void OnUpdate() override;

private:
    struct Binding {
        std::vector<Transform*> Bones;  ///< per track of the state's clip (null when not found)
    };
    void Bind();
    void Enter(int state, float fade);
    std::vector<int> _params;
    std::vector<Binding> _bindings;  ///< per state
    int _current = -1;
    int _previous = -1;
    float _time = 0;
    float _previousTime = 0;
    float _fade = 0;
    float _fadeDuration = 0;
    bool _bound = false;
};

}  // namespace vesk
