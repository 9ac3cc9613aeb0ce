#pragma once
// The engine: the active scene, the scene list and the frame loop.
//
// Frame order:
//  1 input polled · 2 start-ups of components created since the last pass (repeated until none is
//  pending) · 3 one fixed-step pass with the frame's scaled delta (none at time scale 0) ·
//  4 pending start-ups · 5 per-frame steps in creation order · 6 routines resumed ·
//  7 pending start-ups · 8 late steps by LateGroup · 9 render steps · 10 deferred destruction,
//  then a scene change if one was asked for.
// An exception that escapes a frame is logged with the component and step, the on-fatal hooks
// run, and the engine stops with exit code 3.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/callback_list.h"
#include "platform/base/exit_codes.h"
#include "platform/scene/scene.h"

namespace vesk {

/// The progress of an asynchronous scene load.
class AsyncLoad {
public:
    bool IsDone() const { return _state && _state->done; }
    float Progress() const { return _state ? (_state->done ? 1.0f : 0.5f) : 0.0f; }
    explicit operator bool() const { return _state != nullptr; }

private:
    friend class Engine;
    struct State {
        bool done = false;
        int index = -1;
    };
    std::shared_ptr<State> _state;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process (the most recently made one that still lives).
    static Engine& Current();
    static bool HasCurrent();

    // Scenes: a list in build order; each name has a builder that assembles the scene.
    void SetSceneList(std::vector<std::string> names);
    const std::vector<std::string>& SceneList() const { return _sceneNames; }
    void RegisterSceneBuilder(const std::string& name, SceneBuilder builder);
    /// Loads at the end of the current frame (at once when called outside a frame).
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    /// Loads over the next frame; the returned handle reports when it is done.
    AsyncLoad LoadSceneAsync(int buildIndex);
    Scene& ActiveScene() { return *_scene; }
    int ActiveSceneIndex() const { return _scene ? _scene->BuildIndex() : -1; }
    int SceneLoadCount() const { return _sceneLoads; }

    /// Runs one frame with the given unscaled step. Returns false once the engine has stopped
    /// (quit requested or a fatal error).
    bool Frame(double unscaledDelta);
    /// Runs the start-ups of the loaded scene before its first frame, so that what they make
    /// (cameras, render targets, pooled clones) exists when the renderer prepares the scene.
    /// The first frame then has none left to run. Returns false on a fatal error.
    bool RunLoadStartups();
    /// Real time source: unset means a virtual clock advanced by each frame's step (headless).
    void SetRealtimeClock(std::function<double()> clock) { _clock = std::move(clock); }

    /// Step 9: called in ascending order each frame (cameras, interface, debug interface); steps
    /// of equal order run in the order they were added. Returns a token for RemoveRenderStep.
    int AddRenderStep(int order, std::function<void()> step);
    /// Removes a step; unknown tokens are ignored. Safe to call from inside a render step.
    void RemoveRenderStep(int token);
    void ClearRenderSteps() { _renderSteps.clear(); }

    /// App pause/resume (focus loss, minimise): components hear OnAppPause, then the callbacks.
    void SetAppPaused(bool paused);
    bool AppPaused() const { return _appPaused; }
    CallbackList<bool>& AppPauseCallbacks() { return _pauseCallbacks; }

    void RequestQuit(ExitCode code = ExitCode::Done);
    bool Stopped() const { return _stopped; }
    ExitCode GetExitCode() const { return _exitCode; }
    const std::string& FailureMessage() const { return _failure; }

    /// Hooks run when a frame fails (class-wide; the saved record registers one).
    static CallbackList<>& FatalHooks();

private:
    void ApplySceneChange(int index);
    void Fail(const std::string& message);
    void CompactRenderSteps();

    std::unique_ptr<Scene> _scene;
    std::vector<std::string> _sceneNames;
    std::vector<std::pair<std::string, SceneBuilder>> _builders;
    struct RenderStep {
        int order;
        int token;
        std::function<void()> fn;
    };
    std::vector<RenderStep> _renderSteps;
    int _nextRenderToken = 1;
    std::function<double()> _clock;
    double _virtualRealtime = 0;
    int _pendingScene = -1;
    std::shared_ptr<AsyncLoad::State> _pendingAsync;
    bool _asyncArmed = false;
    bool _inFrame = false;
    bool _inRender = false;
    bool _appPaused = false;
    bool _stopped = false;
    int _sceneLoads = 0;
    ExitCode _exitCode = ExitCode::Done;
    std::string _failure;
    CallbackList<bool> _pauseCallbacks;
    Engine* _previous = nullptr;
};

}  // namespace vesk
