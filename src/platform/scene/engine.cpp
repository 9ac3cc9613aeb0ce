/*
 * Runs the game frame by frame over one active scene, with input, updates, routines, render steps
 * and deferred destruction in a fixed order. A scene change asked for during a frame is only
 * recorded, and Frame applies it after the scene's last use; outside a frame LoadScene applies it
 * at once. Both ways end in ApplySceneChange, which moves the survivors, destroys the old scene
 * and lets the registered builder fill the new one. Exceptions from a frame, the load start-ups or
 * a pause change go to Fail, which stops the engine.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/scene/routines.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {
Engine* g_current = nullptr;
}

// A placeholder scene with build index -1 makes ActiveScene() usable before the first load. Time,
// routines and input are shared by the whole process, so they are reset to keep an earlier
// engine's state out of this one.
Engine::Engine() : _scene(std::make_unique<Scene>("empty", -1, true)), _previous(g_current) {
    g_current = this;
    Time::Reset();
    Routines::Clear();
    Input::Current().Clear();
}

Engine::~Engine() {
    // The scene goes first, while this engine is still the current one, so its destruction
    // callbacks can use Engine::Current(). Restoring _previous relies on engines being destroyed
    // in reverse order of creation.
    _scene.reset();
    Routines::Clear();
    g_current = _previous;
}

Engine& Engine::Current() {
    if (!g_current) throw NullReferenceError("no engine");
    return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

CallbackList<>& Engine::FatalHooks() {
    // The list is never deleted, so it outlives every engine and stays usable during static
    // destruction.
    static CallbackList<>* hooks = new CallbackList<>();
    return *hooks;
}

void Engine::SetSceneList(std::vector<std::string> names) { _sceneNames = std::move(names); }

void Engine::RegisterSceneBuilder(const std::string& name, SceneBuilder builder) {
    for (auto& [n, b] : _builders)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    _builders.emplace_back(name, std::move(builder));
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_sceneNames.size()))
        throw ArgumentOutOfRangeError("buildIndex", "no scene " + std::to_string(buildIndex) + " in the scene list");
    // The last call in a frame wins: after LoadScene(2) and LoadScene(4) only scene 4 is loaded.
    if (_inFrame) _pendingScene = buildIndex;
    else ApplySceneChange(buildIndex);
}

void Engine::LoadScene(const std::string& name) {
    auto it = std::find(_sceneNames.begin(), _sceneNames.end(), name);
    if (it == _sceneNames.end()) throw std::invalid_argument("no scene named '" + name + "' in the scene list");
    LoadScene(static_cast<int>(it - _sceneNames.begin()));
}

AsyncLoad Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_sceneNames.size()))
        throw ArgumentOutOfRangeError("buildIndex", "no scene " + std::to_string(buildIndex) + " in the scene list");
    AsyncLoad h;
    h._state = std::make_shared<AsyncLoad::State>();
    h._state->index = buildIndex;
    _pendingAsync = h._state;
    _asyncArmed = false;  // completes at the end of the next frame, not this one
    return h;
}

void Engine::ApplySceneChange(int index) {
    const std::string& name = _sceneNames[static_cast<size_t>(index)];
    SceneBuilder* builder = nullptr;
    for (auto& [n, b] : _builders)
        if (n == name) builder = &b;
    auto next = std::make_unique<Scene>(name, index, true);
    // Survivors must leave before the reset below, which destroys whatever the old scene still
    // owns.
    _scene->MoveSurvivorsTo(*next);
    _scene.reset();  // destruction callbacks of everything that does not survive
#if defined(__GLIBC__)
    // The old scene's memory goes back to the system before the new one is built: without it the
    // allocator keeps the freed pages of every scene's peak, and a long session of run after run
    // holds more and more memory it does not use.
    malloc_trim(0);
#endif
    _scene = std::move(next);
    ++_sceneLoads;
    // The new scene is already active here, so a builder that asks for ActiveScene() gets the one
    // it is filling.
    if (builder && *builder) (*builder)(*_scene);
    else Log::Warning("scene '" + name + "' has no builder; it starts empty");
}

int Engine::AddRenderStep(int order, std::function<void()> step) {
    const int token = _nextRenderToken++;
    _renderSteps.push_back(RenderStep{order, token, std::move(step)});
    std::stable_sort(_renderSteps.begin(), _renderSteps.end(),
                     [](const RenderStep& a, const RenderStep& b) { return a.order < b.order; });
    return token;
}

namespace {
// Tokens start at 1. A step removed during the walk keeps its function until the walk is over (it
// may be the step that is running, whose captures must outlive its own call); it loses its token.
constexpr int kRemovedStep = 0;
}  // namespace

void Engine::RemoveRenderStep(int token) {
    if (token == kRemovedStep) return;
    for (RenderStep& r : _renderSteps)
        if (r.token == token) r.token = kRemovedStep;
    // Erasing during the walk would shift later steps under Frame's index, so Frame compacts once
    // the walk is over.
    if (!_inRender) CompactRenderSteps();
}

void Engine::CompactRenderSteps() {
    _renderSteps.erase(std::remove_if(_renderSteps.begin(), _renderSteps.end(),
                                      [](const RenderStep& r) { return r.token == kRemovedStep; }),
                       _renderSteps.end());
}

void Engine::SetAppPaused(bool paused) {
    if (paused == _appPaused) return;
    // Set before the callbacks run, so AppPaused() already gives them the new state.
    _appPaused = paused;
    try {
        _scene->RunAppPause(paused);
        _pauseCallbacks.Invoke(paused);
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

// Only sets flags: a running frame still finishes its steps and then returns false, and later
// frames do nothing.
void Engine::RequestQuit(ExitCode code) {
    _stopped = true;
    _exitCode = code;
}

// Takes the place of the error from the scene's current step and component, so callers must not
// change these before calling. In step "render" with no component the message is "runtime error in
// render: " and the error text. It is stored before the hooks run, so they can read
// FailureMessage().
void Engine::Fail(const std::string& what) {
    const Component* c = Scene::CurrentComponent();
    std::string where = std::string(Scene::CurrentStep());
    if (c) where += std::string(" of ") + c->TypeName() + " on '" + c->GetEntity().Name() + "'";
    _failure = "runtime error in " + where + ": " + what;
    Log::Error(_failure);
    try {
        FatalHooks().Invoke();
    } catch (const std::exception& e) {
        Log::Error(std::string("on-fatal hook failed: ") + e.what());
    }
    // Reached even when a hook throws a standard exception. The runtime error also replaces the
    // code of an earlier RequestQuit.
    _stopped = true;
    _exitCode = ExitCode::RuntimeError;
}

bool Engine::RunLoadStartups() {
    if (_stopped) return false;
    // Counts as being inside a frame, so a LoadScene made by a start-up waits for the end of the
    // first Frame instead of destroying the scene that is running it.
    _inFrame = true;
    try {
        _scene->RunPendingStarts();
        Scene::SetCurrentStep("idle");
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    _inFrame = false;
    return !_stopped;
}

bool Engine::Frame(double unscaledDelta) {
    if (_stopped) return false;
    _inFrame = true;
    try {
        _virtualRealtime += unscaledDelta;
        Time::BeginFrame(unscaledDelta, _clock ? _clock() : _virtualRealtime);
        // This reference holds for the whole frame because scene changes wait until after step 10.
        Scene& scene = *_scene;
        Scene::SetCurrentStep("input");
        Input::Current().BeginFrame();                   // 1
        scene.RunPendingStarts();                        // 2
        if (Time::DeltaTime() > 0.0f) scene.RunFixedUpdate();  // 3
        scene.RunPendingStarts();                        // 4
        scene.RunUpdate();                               // 5
        Routines::ResumeAll();                           // 6
        Scene::SetCurrentStep("idle");
        scene.RunPendingStarts();                        // 7
        scene.RunLateUpdate();                           // 8
        Scene::SetCurrentStep("render");
        _inRender = true;
        for (std::size_t i = 0; i < _renderSteps.size(); ++i)  // 9
            if (_renderSteps[i].token != kRemovedStep && _renderSteps[i].fn) _renderSteps[i].fn();
        _inRender = false;
        CompactRenderSteps();
        Scene::SetCurrentStep("idle");
        scene.FlushDestroyed();                          // 10
        // A load asked for during frame 10 is armed at the end of frame 10 and applied at the end
        // of frame 11. If LoadScene was called too, its scene is applied afterwards and stays
        // active.
        if (_pendingAsync) {
            if (_asyncArmed) {
                auto st = std::move(_pendingAsync);
                ApplySceneChange(st->index);
                st->done = true;
            } else {
                _asyncArmed = true;
            }
        }
        if (_pendingScene >= 0) {
            int idx = _pendingScene;
            // Cleared before the change, so a LoadScene made while the new scene is built is kept
            // for the end of the next frame.
            _pendingScene = -1;
            ApplySceneChange(idx);
        }
    } catch (const std::exception& e) {
        _inRender = false;
        Fail(e.what());
    }
    _inFrame = false;
    return !_stopped;
}

}  // namespace vesk
