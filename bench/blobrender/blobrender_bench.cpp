// 20 blob groups of 30 spheres at 1280 x 720, drawn by the multi-blob renderer on the headless GL
// context with each render method. Every iteration times a few frames of the method under test,
// then of method 0, then of the same scene without blobs, each scene in turn (an engine is the
// process's current one while it lives, so the three cannot be alive at once); each frame ends
// with glFinish, since the ray-marching happens on the driver's threads. Counters: the three frame times, the
// method's frame time over method 0's and over the frame without blobs, and the pixels the blob pass
// ray-marches (each blob-pass draw's covered pixels, counted once per draw by rasterising its geometry on the
// CPU from what the recording backend receives) and their ratio to method 0's, and the field evaluations per
// marched pixel with the tuned steps and the share of marched pixels that hold a surface. VESK_BLOB_CELLS
// sets the cells per screen side of methods 2 and 3 (default 96).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "blobrender/multi_blob_renderer.h"
#include "blobs/blob_container.h"
#include "core/object_pool_group.h"
#include "platform/render/camera.h"
#include "platform/render/egl_context.h"
#include "platform/render/gl.h"
#include "platform/render/gl_backend.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/recording_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk {
namespace {

constexpr int kW = 1280, kH = 720;
constexpr int kGroups = 20, kPerGroup = 30;
int g_cellsPerDim = 96;

std::string SourceDir() {
    const char* s = std::getenv("VESK_SOURCE_DIR");
    return s ? s : VESK_SOURCE_DIR_DEFAULT;
}

/// Hands the 20 groups to the renderer every frame.
class GroupFeeder final : public Component {
    VESK_COMPONENT(GroupFeeder)
public:
    MultiBlobRenderer* Renderer = nullptr;
    const BlobMaterialPropertyGroup* Group = nullptr;
    void OnUpdate() override {
        for (int g = 0; g < kGroups; ++g) {
            const glm::vec3 c(static_cast<float>(g % 5) * 12.0f - 24.0f, 1.0f,
                              static_cast<float>(g / 5) * 12.0f - 12.0f);
            auto* box = ObjectPoolGroup::Allocate<BlobContainer>();
            for (int i = 0; i < kPerGroup; ++i) {
                const float r = 0.7f * std::sqrt(static_cast<float>(i)),
                            a = 2.3999632f * static_cast<float>(i);
                box->Spheres()->Add(
                    Sphere(c + glm::vec3(r * std::cos(a), 0.3f * static_cast<float>(i % 3), r * std::sin(a)),
                           1.4f, {0.3f + 0.03f * static_cast<float>(g), 0.6f, 0.9f, 1}));
            }
            Renderer->AddBlobGroupToVisualize(box, Group);
        }
    }
};

/// One scene: ground, light, camera and, unless `method` < 0, the renderer and its groups.
struct Rig {
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::unique_ptr<BlobMaterialPropertyGroup> group;
    MultiBlobRenderer* renderer = nullptr;

    Material& Mat(const char* shader) {
        materials.push_back(std::make_unique<Material>(ShaderLibrary::Current().Find(shader), shader));
        return *materials.back();
    }
    Mesh& MakeMesh(const char* generator, const MeshParams& p = {}) {
        std::string error;
        meshes.push_back(MeshGenerators::Create(generator, p, &error));
        return *meshes.back();
    }
    bool evalView = false;
    void Build(Scene& s, int method) {
        Entity& ce = s.CreateEntity("Main");
        ce.GetTransform().SetPosition({0, 38, -36});
        ce.GetTransform().LookAt({0, 0, 0});
        Camera& cam = ce.AddComponent<Camera>();
        cam.IsMain = true;
        cam.FieldOfView = 55;
        cam.Clear = ClearMode::Color;
        Entity& sun = s.CreateEntity("Sun");
        sun.GetTransform().SetEulerAngles({55, 160, 0});
        sun.AddComponent<Light>();
        MeshParams plane;
        plane.Set("width", 120);
        plane.Set("depth", 120);
        Material& ground = Mat("lit");
        ground.SetColor("_Color", {0.48f, 0.55f, 0.36f, 1});
        s.CreateEntity("Ground").AddComponent<MeshRenderer>(&MakeMesh("plane", plane), &ground);
        if (method < 0) return;
        Material& blob = Mat("blob_raymarch");
        blob.SetFloat("_Threshold", 0.4f);
        Entity& e = s.CreateEntity("renderer");
        renderer = &e.AddComponent<MultiBlobRenderer>();
        renderer->BlitMaterial = &Mat("blob_composite");
        renderer->SphereMaterial = &Mat("blob_depth_front");
        renderer->SphereMaterial2 = &Mat("blob_depth_back");
        renderer->LowResMat = &Mat("blob_raymarch_lowres");
        renderer->ShadowMaterial = &Mat("blob_shadow");
        renderer->SceneDepthShader = ShaderLibrary::Current().Find("blob_scene_depth");
        renderer->BoxMesh = &MakeMesh("cube");
        renderer->SphereMesh = &MakeMesh("sphere");
        renderer->RenderMethod = method;
        renderer->MaxAreaCount = 8;
        renderer->PreparedGroupCount = kGroups;
        // 13-pixel cells at 1280 x 720: each group (a disc 100 to 170 pixels across) gets a grid of
        // 8 x 8 to 13 x 12 cells, and each sphere only the cells its outline touches, so the region
        // meshes follow the group's round outline instead of filling its rectangle (48 cells a
        // side marched 0.54 of method 0's pixels, 96 march 0.48; the extra triangles cost little).
        renderer->CellsPerDim = g_cellsPerDim;
        renderer->UseLowRes = method == 1 || method == 2;
        renderer->ResScale = 2;
        renderer->DrawDistance = 500;
        renderer->ResolutionAdjustment.ReduceScaleBasedOnFps = false;
        if (evalView) {
            // The tuned values through the parametric variant, which can show its evaluations.
            renderer->Option = ShaderOption::Parametric;
            renderer->ShowEvalCount = true;
        }
        renderer->OnCreate();  // the materials were set after creation
        group = std::make_unique<BlobMaterialPropertyGroup>(renderer->AddBlobMaterial(&blob));
        GroupFeeder& f = s.CreateEntity("feeder").AddComponent<GroupFeeder>();
        f.Renderer = renderer;
        f.Group = group.get();
    }
};

/// A scene rendered through the GL backend.
struct GlRig {
    Rig rig;
    std::unique_ptr<RenderTarget> screen;
    GlBackend backend;
    std::unique_ptr<RenderSystem> system;
    Engine engine;  // last: the scene goes before the backend
    bool Start(int method) {
        std::string error;
        screen = std::make_unique<RenderTarget>(kW, kH, 24);
        if (!backend.Initialize(&error)) return false;
        backend.SetScreenTarget(screen.get());
        system = std::make_unique<RenderSystem>(backend);
        system->SetScreenSize(kW, kH);
        system->Install(engine);
        rig.Build(engine.ActiveScene(), method);
        for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 30.0);
        glFinish();
        return true;
    }
    double Frame() {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 30.0);
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
};

/// Pixels covered by one draw's triangles, each pixel once (pixel centres, both windings).
long CoveredPixels(const Mesh& mesh, const glm::mat4& mvp, std::vector<std::uint8_t>& mask) {
    mask.assign(static_cast<std::size_t>(kW) * kH, 0);
    const MeshData& d = mesh.Data();
    long count = 0;
    auto toScreen = [&](const glm::vec3& v, glm::vec2& out) {
        const glm::vec4 c = mvp * glm::vec4(v, 1);
        if (c.w <= 1e-4f) return false;
        out = {(c.x / c.w * 0.5f + 0.5f) * kW, (c.y / c.w * 0.5f + 0.5f) * kH};
        return true;
    };
    for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        glm::vec2 p[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k)
            ok = ok && toScreen(d.vertices[d.indices[t + static_cast<std::size_t>(k)]], p[k]);
        if (!ok) continue;
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (std::abs(area) < 1e-6f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 = std::min(kW - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 = std::min(kH - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float w[3];
                for (int k = 0; k < 3; ++k) {
                    const glm::vec2 a = p[k], b = p[(k + 1) % 3];
                    w[k] =
                        ((b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y)) * (area > 0 ? 1.0f : -1.0f);
                }
                if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0) {
                    std::uint8_t& m = mask[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)];
                    if (!m) {
                        m = 1;
                        ++count;
                    }
                }
            }
    }
    return count;
}

/// The pixels the blob pass of a method ray-marches in one frame (summed over its draws).
long RayMarchedPixels(int method) {
    static long cache[4] = {-1, -1, -1, -1};
    if (cache[method] >= 0) return cache[method];
    RecordingBackend recorder;
    RenderSystem system(recorder);
    Engine engine;
    system.SetScreenSize(kW, kH);
    system.Install(engine);
    Rig rig;
    rig.Build(engine.ActiveScene(), method);
    engine.Frame(1.0 / 30.0);
    recorder.Clear();
    engine.Frame(1.0 / 30.0);
    std::vector<std::uint8_t> mask;
    long total = 0;
    for (const RecordedDraw* d : recorder.DrawsOf("BlobRenderCamera")) {
        if (!d->MeshRef || !d->CameraRef) continue;
        total += CoveredPixels(*d->MeshRef, d->CameraRef->ViewProjectionMatrix() * d->Matrix, mask);
    }
    cache[method] = total;
    return total;
}

/// Field evaluations per ray-marched pixel with the tuned steps (the evaluation view's colour in
/// the blob colour target: red grows from 0 to 1 over 0 to 64 evaluations, white is 64 or more).
double TunedEvalsPerPixel(int method) {
    static double cache[4] = {-1, -1, -1, -1};
    if (cache[method] >= 0) return cache[method];
    auto rig = std::make_unique<GlRig>();
    rig->rig.evalView = true;
    if (!rig->Start(method)) return -1;
    rig->Frame();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!rig->backend.ReadPixels(rig->rig.renderer->ColorTarget(), px, w, h)) return -1;
    double sum = 0;
    long n = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i + 3] == 0) continue;  // not marched
        sum += px[i + 1] > 128 ? 64.0 : 64.0 * px[i] / 255.0;
        ++n;
    }
    cache[method] = n > 0 ? sum / static_cast<double>(n) : 0;
    return cache[method];
}

/// The share of a method's marched pixels (in the colour target) where the march finds a surface:
/// the evaluation view fills every marched pixel, the plain blob pass only those with a surface.
/// For method 0 it is the least any partition could march relative to method 0.
double SurfaceShare(int method) {
    static double cache[4] = {-1, -1, -1, -1};
    if (cache[method] >= 0) return cache[method];
    long counts[2] = {0, 0};
    for (int view = 0; view < 2; ++view) {
        auto rig = std::make_unique<GlRig>();
        rig->rig.evalView = view == 0;
        if (!rig->Start(method)) return -1;
        rig->Frame();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        if (!rig->backend.ReadPixels(rig->rig.renderer->ColorTarget(), px, w, h)) return -1;
        for (std::size_t i = 3; i < px.size(); i += 4) counts[view] += px[i] > 0;
    }
    cache[method] = counts[0] > 0 ? static_cast<double>(counts[1]) / static_cast<double>(counts[0]) : 0;
    return cache[method];
}

bool g_glReady = false;
constexpr int kTimedFrames = 6;

/// Mean time of a frame of the scene with `method` (-1: without blobs); -1 when GL fails.
double FrameMs(int method) {
    auto rig = std::make_unique<GlRig>();
    if (!rig->Start(method)) return -1;
    double sum = 0;
    for (int i = 0; i < kTimedFrames; ++i) sum += rig->Frame();
    return sum / kTimedFrames;
}

void BM_BlobRenderMethod(benchmark::State& state) {
    const int method = static_cast<int>(state.range(0));
    if (!g_glReady) {
        state.SkipWithError("no headless GL context");
        return;
    }
    double t = 0, t0 = 0, tn = 0;
    for (auto _ : state) {
        const double a = FrameMs(method), b = FrameMs(0), c = FrameMs(-1);
        if (a < 0 || b < 0 || c < 0) {
            state.SkipWithError("GL backend did not start");
            return;
        }
        t += a;
        t0 += b;
        tn += c;
    }
    const double n = static_cast<double>(state.iterations());
    const double pixels = static_cast<double>(RayMarchedPixels(method));
    const double pixels0 = static_cast<double>(RayMarchedPixels(0));
    state.counters["frame_ms"] = benchmark::Counter(t / n);
    state.counters["method0_ms"] = benchmark::Counter(t0 / n);
    state.counters["no_blobs_ms"] = benchmark::Counter(tn / n);
    state.counters["time_over_method0"] = benchmark::Counter(t0 > 0 ? t / t0 : 0);
    state.counters["time_over_no_blobs"] = benchmark::Counter(tn > 0 ? t / tn : 0);
    state.counters["marched_px"] = benchmark::Counter(pixels);
    state.counters["px_over_method0"] = benchmark::Counter(pixels0 > 0 ? pixels / pixels0 : 0);
    state.counters["tuned_evals_per_px"] = benchmark::Counter(TunedEvalsPerPixel(method));
    state.counters["surface_share"] = benchmark::Counter(SurfaceShare(method));
}
BENCHMARK(BM_BlobRenderMethod)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

bool BlobBenchGlReady() {
    return g_glReady;
}

}  // namespace vesk

int main(int argc, char** argv) {
    std::string error;
    vesk::g_glReady = vesk::EglContext::MakeCurrent(&error);
    if (!vesk::g_glReady) std::fprintf(stderr, "blobrender_bench: %s\n", error.c_str());
    vesk::ShaderLibrary::Current().SetDirectory(vesk::SourceDir() + "/assets/shaders");
    if (const char* cells = std::getenv("VESK_BLOB_CELLS")) vesk::g_cellsPerDim = std::atoi(cells);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
