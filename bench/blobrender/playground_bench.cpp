// The blob playground at 540 x 960 (the game's window), built from the game's content with its
// scripted steer, on the headless GL context: its frame with the blobs drawn against the same
// frame with the renderer switched off (Enabled = false), in the same scene, alternating blocks of
// frames so both see the same groups. Each pass of a drawn frame is also timed on its own (a
// glFinish before and after it), which splits the blob cost by pass: the scene depth, the two
// depth-sphere passes, the ray-march, the low-resolution pass, the main camera (scene and
// composite) and the shadow map. Once per run, the evaluation view of the tuned values gives the
// pixels the ray-march covers and the field evaluations per marched pixel.
//
// Counters (all per frame): frame_ms, hidden_ms, ratio = frame_ms / hidden_ms (wall time), the
// same in CPU time of all the process's threads (frame_cpu_ms, hidden_cpu_ms, cpu_ratio) and of the
// game's own thread alone (frame_thread_ms, hidden_thread_ms), the pass times
// (ms_<pass>; ms_main and ms_shadow also in the hidden frame, as hidden_ms_main, hidden_ms_shadow),
// marched_px, surface_px (marched pixels holding a surface) and tuned_evals_per_px.
// VESK_PLAYGROUND_METHOD overrides the scene's render method, VESK_PLAYGROUND_AREAS its most areas
// per group, VESK_PLAYGROUND_CELLS its cells per screen side, VESK_PLAYGROUND_SCALE the off-screen
// targets' scale (ResolutionAdjustment.InitialScale).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "blobrender/multi_blob_renderer.h"
#include "game/run_scene.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/gl_backend.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace vesk {

bool BlobBenchGlReady();

namespace {

constexpr int kW = 540, kH = 960;
constexpr double kDt = 1.0 / 30.0;

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// CPU time of every thread of the process: on a busy machine a frame's wall time says more
/// about the other processes than about the frame's work.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}
/// The game's own thread: the simulation, the draw lists and the GL calls (the driver's setup of
/// each draw included), without the driver's rasteriser threads.
double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

/// The GL backend with each pass timed on its own: the driver's queue is drained before and after.
class TimedBackend final : public IRenderBackend {
public:
    explicit TimedBackend(GlBackend& inner) : _inner(inner) {}
    void BeginFrame(const FrameData& frame) override { _inner.BeginFrame(frame); }
    void RenderPass(const CameraPass& pass) override {
        if (!Timing) {
            _inner.RenderPass(pass);
            return;
        }
        glFinish();
        const double t0 = NowMs();
        _inner.RenderPass(pass);
        glFinish();
        const std::string key = Key(pass);
        Totals[key] += NowMs() - t0;
        Draws[key] += static_cast<double>(pass.Draws.size());
        double triangles = 0;
        for (const DrawItem& d : pass.Draws)
            if (d.MeshRef)
                triangles += static_cast<double>(d.MeshRef->Data().indices.size() / 3) *
                             std::max<double>(1, d.InstanceCount);
        Triangles[key] += triangles;
    }
    void EndFrame() override { _inner.EndFrame(); }

    bool Timing = false;
    std::map<std::string, double> Totals, Draws, Triangles;

private:
    static std::string Key(const CameraPass& pass) {
        switch (pass.Kind) {
            case PassKind::ShadowMap:
                return "shadow";
            case PassKind::Overlay:
                return "overlay";
            default:
                break;
        }
        if (!pass.CameraRef) return "other";
        const std::string& name = pass.CameraRef->GetEntity().Name();
        if (name == "SceneDepthCamera") return "scene_depth";
        if (name == "BlobDepthRenderCamera1") return "depth_front";
        if (name == "BlobDepthRenderCamera2") return "depth_back";
        if (name == "BlobLowResDepthRenderCamera") return "low_res";
        if (name == "BlobRenderCamera") return "march";
        if (name == "BlitCamera") return "blit";
        return "main";
    }
    GlBackend& _inner;
};

struct Playground {
    std::unique_ptr<RenderTarget> screen;
    GlBackend gl;
    std::unique_ptr<TimedBackend> timed;
    std::unique_ptr<RenderSystem> system;
    Engine engine;  // last: the scene goes before the backends
    MultiBlobRenderer* renderer = nullptr;

    bool Start() {
        std::string error;
        screen = std::make_unique<RenderTarget>(kW, kH, 24);
        if (!gl.Initialize(&error)) return false;
        gl.SetScreenTarget(screen.get());
        timed = std::make_unique<TimedBackend>(gl);
        system = std::make_unique<RenderSystem>(*timed);
        system->SetScreenSize(kW, kH);
        system->Install(engine);
        static bool loaded = false;
        if (!loaded) {
            LoadGameContent(VESK_ASSETS_DIR, engine);
            loaded = true;
        }
        RunSceneOptions options;
        options.scriptedBlobSteer = true;
        if (const char* m = std::getenv("VESK_PLAYGROUND_METHOD"))
            options.blobRender.renderMethod = std::atoi(m);
        if (const char* a = std::getenv("VESK_PLAYGROUND_AREAS"))
            options.blobRender.maxAreaCount = std::atoi(a);
        engine.SetSceneList({"BlobPlayground"});
        engine.RegisterSceneBuilder("BlobPlayground",
                                    [options](Scene& s) { BuildBlobPlaygroundScene(s, options); });
        engine.LoadScene(0);
        renderer = engine.ActiveScene().FindComponent<MultiBlobRenderer>(true);
        if (!renderer) return false;
        // The window's frame-rate reaction would shrink the blob targets as the machine's load
        // varies; the comparison wants the scene's own scale.
        renderer->ResolutionAdjustment.ReduceScaleBasedOnFps = false;
        if (const char* scale = std::getenv("VESK_PLAYGROUND_SCALE"))
            renderer->ResolutionAdjustment.InitialScale = static_cast<float>(std::atof(scale));
        if (const char* cells = std::getenv("VESK_PLAYGROUND_CELLS"))
            renderer->CellsPerDim = std::atoi(cells);
        // Five seconds of the scripted steer: the player's group has met its first neighbour.
        for (int i = 0; i < 150; ++i) engine.Frame(kDt);
        glFinish();
        return true;
    }
    /// Mean wall time of `n` frames with the blobs drawn or hidden, after two frames to settle;
    /// `cpu` gets their mean CPU time over all the process's threads (the driver's included).
    double Block(bool drawn, int n, double* cpu = nullptr, double* ownCpu = nullptr) {
        renderer->Enabled = drawn;
        for (int i = 0; i < 2; ++i) engine.Frame(kDt);
        glFinish();
        double sum = 0;
        const double c0 = ProcessCpuMs(), m0 = ThreadCpuMs();
        for (int i = 0; i < n; ++i) {
            const double t0 = NowMs();
            engine.Frame(kDt);
            glFinish();
            sum += NowMs() - t0;
        }
        if (cpu) *cpu += (ProcessCpuMs() - c0) / n;
        if (ownCpu) *ownCpu += (ThreadCpuMs() - m0) / n;
        return sum / n;
    }
    /// Alpha-covered pixels of the blob colour target, and (when `evals`) the evaluation view's
    /// mean count over them (red grows from 0 to 1 over 0 to 64 evaluations, white is 64 or more).
    long ColorTargetPixels(double* evals) {
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        if (!gl.ReadPixels(renderer->ColorTarget(), px, w, h)) return -1;
        long n = 0;
        double sum = 0;
        for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
            if (px[i + 3] == 0) continue;
            sum += px[i + 1] > 128 ? 64.0 : 64.0 * px[i] / 255.0;
            ++n;
        }
        if (evals) *evals = n > 0 ? sum / static_cast<double>(n) : 0;
        return n;
    }
};

void BM_PlaygroundFrame(benchmark::State& state) {
    if (!BlobBenchGlReady()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    auto pg = std::make_unique<Playground>();
    if (!pg->Start()) {
        state.SkipWithError("the playground did not start on GL");
        return;
    }
    constexpr int kBlock = 8;
    double drawn = 0, hidden = 0, drawnCpu = 0, hiddenCpu = 0, drawnOwn = 0, hiddenOwn = 0;
    std::map<std::string, double> passes, hiddenPasses, draws, triangles;
    long blocks = 0;
    for (auto _ : state) {
        drawn += pg->Block(true, kBlock, &drawnCpu, &drawnOwn);
        hidden += pg->Block(false, kBlock, &hiddenCpu, &hiddenOwn);
        // The pass split in frames of their own: the extra glFinish calls cost a little.
        pg->timed->Timing = true;
        pg->timed->Totals.clear();
        pg->timed->Draws.clear();
        pg->timed->Triangles.clear();
        pg->Block(true, kBlock);
        for (const auto& [k, v] : pg->timed->Totals) passes[k] += v / kBlock;
        for (const auto& [k, v] : pg->timed->Draws) draws[k] += v / kBlock;
        for (const auto& [k, v] : pg->timed->Triangles) triangles[k] += v / kBlock;
        pg->timed->Totals.clear();
        pg->Block(false, kBlock);
        for (const auto& [k, v] : pg->timed->Totals) hiddenPasses[k] += v / kBlock;
        pg->timed->Timing = false;
        ++blocks;
    }
    const double n = static_cast<double>(blocks);
    state.counters["frame_ms"] = drawn / n;
    state.counters["hidden_ms"] = hidden / n;
    state.counters["ratio"] = hidden > 0 ? drawn / hidden : 0;
    state.counters["frame_cpu_ms"] = drawnCpu / n;
    state.counters["hidden_cpu_ms"] = hiddenCpu / n;
    state.counters["cpu_ratio"] = hiddenCpu > 0 ? drawnCpu / hiddenCpu : 0;
    state.counters["frame_thread_ms"] = drawnOwn / n;
    state.counters["hidden_thread_ms"] = hiddenOwn / n;
    for (const auto& [k, v] : passes) state.counters["ms_" + k] = v / n;
    for (const auto& [k, v] : draws) state.counters["draws_" + k] = v / n;
    for (const auto& [k, v] : triangles) state.counters["tris_" + k] = v / n;
    for (const char* k : {"main", "shadow"})
        state.counters[std::string("hidden_ms_") + k] = hiddenPasses[k] / n;
    // Pixels marched and the tuned march's evaluations, through the parametric variant's view.
    pg->renderer->Enabled = true;
    pg->engine.Frame(kDt);
    const long surface = pg->ColorTargetPixels(nullptr);
    pg->renderer->Option = ShaderOption::Parametric;
    pg->renderer->ShowEvalCount = true;
    pg->engine.Frame(kDt);
    double evals = 0;
    const long marched = pg->ColorTargetPixels(&evals);
    state.counters["marched_px"] = static_cast<double>(marched);
    state.counters["surface_px"] = static_cast<double>(surface);
    state.counters["tuned_evals_per_px"] = evals;
}
BENCHMARK(BM_PlaygroundFrame)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
}  // namespace vesk
