// CPU submission cost of 2000 animated, instanced enemies per frame at a 64 x 64 viewport (so the
// rasteriser does not hide the CPU work; each enemy is one skinned triangle for the same reason,
// since the software driver shades vertices on the calling thread): the whole engine frame through our render
// layer (animation step, grouping, pipeline, GL backend) against a hand-written minimal GL loop doing the
// same work (advance each enemy's clip, fill the instance buffer, upload it, one instanced draw
// with the same shader). Time stops before glFinish. BM_PairedFrames alternates the two frame by
// frame, so that the load of a shared machine falls on both alike, and gives the medians of each
// over the run and their ratio (ours / minimal) as counters; with repetitions, read them on the
// _median row. Beside the wall time, the pair reports per frame the CPU time of the main thread
// while it submits (ours_main_cpu_us, minimal_main_cpu_us, their ratio main_cpu_ratio) and the CPU
// time the driver's other threads spend on that frame up to glFinish (ours_driver_cpu_us,
// minimal_driver_cpu_us): the software renderer rasterises on worker threads, so wall time alone
// mixes the two. The two single benchmarks give each path alone; their counters say how many GL
// calls a frame makes, the heap allocations per frame through our layer (when the allocation hooks
// are linked in) and what the recording backend receives in one frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animation_instancing.h"
#include "platform/anim/creature.h"
#include "platform/base/alloc_counter.h"
#include "platform/render/camera.h"
#include "platform/render/egl_context.h"
#include "platform/render/gl.h"
#include "platform/render/gl_backend.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/recording_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"
#include "platform/scene/transform.h"
#include "support/bench_main.h"
#include "support/cpu_clock.h"

namespace vesk {
namespace {

constexpr int kEnemies = 2000;
constexpr int kSide = 64;
// The key under which Setup stores the baked animation; the engine's enemies and MinimalLoop look
// it up by the same string.
const char* kPath = "bench/crowd";

// The environment variable wins over the built-in default whenever it is set, even if it is empty.
std::string SourceDir() {
    const char* s = std::getenv("VESK_SOURCE_DIR");
    return s ? s : VESK_SOURCE_DIR_DEFAULT;
}

// What all the benchmarks share: the GL context, the shader directory, the baked animation and the
// one-triangle mesh. The context comes first, since the constructor gives up without it.
struct Setup {
    // Stays false when there is no context or the instanced shader is not found. In the first case
    // the mesh and the animation are not filled in either, so check this before using anything
    // else here.
    bool ok = false;
    Mesh tri{"marker"};
    Setup() {
        std::string error;
        if (!EglContext::MakeCurrent(&error)) {
            std::fprintf(stderr, "render_bench: %s\n", error.c_str());
            return;
        }
        ShaderLibrary::Current().SetDirectory(SourceDir() + "/assets/shaders");
        const CreatureKind* w = Creatures::Find("Walker");
        // Only this one kind is baked, which is why MinimalLoop can take model 0.
        AnimationDataStore::Current().Add(kPath, std::make_unique<BakedAnimation>(BakedAnimation::Bake({w})));
        ok = ShaderLibrary::Current().Find("anim_instanced") != nullptr;
        // One triangle on the right arm: animated, but almost no vertex work.
        const int arm = w->FindBone("ArmR");
        const glm::vec3 hand = w->RestPosition(arm) + glm::vec3(0, -0.6f, 0);
        MeshData& d = tri.Data();
        // A small right triangle with legs of 0.5 along x and z, starting 0.6 below the arm bone's
        // rest position.
        d.vertices = {hand, hand + glm::vec3(0.5f, 0, 0), hand + glm::vec3(0, 0, 0.5f)};
        d.normals.assign(3, glm::vec3(0, 1, 0));
        d.colors.assign(3, glm::vec4(1));
        d.indices = {0, 1, 2};
        // All three vertices get the same skin entry, made from the arm's bone index, so the
        // triangle moves as one rigid piece.
        tri.Skin().assign(3, glm::vec4(static_cast<float>(arm), 0, 1, 0));
        tri.Apply();
    }
};
// Set up on the first call and shared by every later one. A failed setup is not tried again: the
// later benchmarks see the same false ok and skip.
Setup& Once() {
    static Setup s;
    return s;
}

// Rows of 50 along x, 2 apart: i = 51 gives (-48, 0, -38), and the last enemy, 1999, stands at
// (48, 0, 38).
glm::vec3 SpotOf(int i) {
    return {static_cast<float>(i % 50) * 2.0f - 50.0f, 0.0f, static_cast<float>(i / 50) * 2.0f - 40.0f};
}

// The engine's version of the scene. The camera position, yaw, clip choice and speed are repeated
// in MinimalLoop::Start, so a change here has to be made there too, or the two paths no longer do
// the same work.
void BuildScene(Scene& s) {
    Entity& ce = s.CreateEntity("main");
    ce.GetTransform().SetPosition({0, 80, -60});
    ce.GetTransform().LookAt({0, 0, 0});
    Camera& cam = ce.AddComponent<Camera>();
    cam.IsMain = true;
    cam.Clear = ClearMode::Color;
    for (int i = 0; i < kEnemies; ++i) {
        Entity& e = s.CreateEntity("enemy");
        e.GetTransform().SetPosition(SpotOf(i));
        // Spreads the directions over whole degrees: i = 10 gives 370 % 360 = 10.
        e.GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        auto& a = e.AddComponent<AnimationInstancing>("Walker");
        a.DataPath = kPath;
        a.SharedMesh = &Once().tri;
        // Every third enemy attacks, 667 of the 2000, and the others walk.
        a.PlayAnimation(a.FindAnimation(i % 3 == 0 ? "Attack" : "Walk"));
        // Five speeds from 0.8 to 1.2, so that enemies playing the same clip drift apart in time.
        a.PlaybackSpeed = 0.8f + static_cast<float>(i % 5) * 0.1f;
    }
}

// The GL calls of one MinimalLoop frame, counted in its Frame().
constexpr int kMinimalLoopGlCalls = 27;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The scene through the engine, the render system and the GL backend.
class OurLayer {
public:
    // The backend has to be initialised and given its target before the render system draws
    // through it. On failure the error text comes from the backend and the scene is not built.
    bool Start(std::string& error) {
        screen = std::make_unique<RenderTarget>(kSide, kSide, 24);
        if (!backend.Initialize(&error)) return false;
        backend.SetScreenTarget(screen.get());
        system = std::make_unique<RenderSystem>(backend);
        system->SetScreenSize(kSide, kSide);
        system->Install(engine);
        BuildScene(engine.ActiveScene());
        // Warm-up frames keep first-use work out of the measurement, and glFinish drains what they
        // queued. Resetting the counters afterwards lets BM_OurLayer divide them by its own
        // iterations.
        for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 30.0);
        glFinish();
        backend.ResetCounters();
        return true;
    }
    void Frame() { engine.Frame(1.0 / 30.0); }
    /// What the layer hands a backend in one frame (the scene once through the recorder).
    struct Recorded {
        std::size_t Passes = 0, Draws = 0;
        int Instances = 0;
    };
    // Swaps the engine's render steps for a temporary system that draws into the recorder, then
    // runs one frame. The engine is not switched back to the GL backend afterwards, so this has to
    // be the last use of the object, after the GL counters have been read.
    Recorded Record() {
        static RecordingBackend recorder;
        RenderSystem rec(recorder);
        rec.SetScreenSize(kSide, kSide);
        engine.ClearRenderSteps();
        rec.Install(engine);
        recorder.Clear();
        engine.Frame(1.0 / 30.0);
        Recorded r{recorder.Passes.size(), recorder.Draws.size(), 0};
        // Summed over all draws, so the total holds even if the crowd is split into several
        // instanced draws.
        for (const auto& d : recorder.Draws) r.Instances += d.InstanceCount;
        return r;
    }
    // Destroyed last, after the engine, the system and the backend, which holds a plain pointer to
    // this target.
    std::unique_ptr<RenderTarget> screen;
    GlBackend backend;
    std::unique_ptr<RenderSystem> system;
    Engine engine;  // last: the scene goes before the backend
};

// The minimal loop: plain enemy records, the same per-enemy clip arithmetic and instance layout,
// one program, one VAO, one buffer upload, one instanced draw.
struct PlainEnemy {
    glm::vec3 Position;
    // In degrees; converted to radians when the instance is filled.
    float Yaw;
    // Index into the model's Clips.
    int Clip;
    // Grows without wrapping; Frame wraps a copy of it to the clip's length.
    float Time;
    float Speed;
};

// The compile status is not queried here: a shader that failed to compile makes the link fail, and
// Start reports that. The caller owns the returned shader.
GLuint Compile(GLenum stage, const std::string& src) {
    GLuint s = glCreateShader(stage);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    return s;
}

class MinimalLoop {
public:
    // Relies on Once().ok, because the animation data and the shader are dereferenced straight
    // away. It creates every GL object and looks up the uniforms once, so that Frame is left with
    // only the per-frame work.
    bool Start(std::string& error) {
        data = AnimationDataStore::Current().Data(kPath);
        model = &data->Models[0];
        const Mesh& body = Once().tri;
        const MeshData& md = body.Data();
        indexCount = static_cast<GLsizei>(md.indices.size());
        const Shader& shader = *ShaderLibrary::Current().Find("anim_instanced");
        prog = glCreateProgram();
        // The same shader source as the layer's, assembled with the instancing bit, so both paths
        // run the same kind of program.
        vs = Compile(GL_VERTEX_SHADER, shader.Assemble(ShaderStage::Vertex, Shader::kInstancingBit));
        fs = Compile(GL_FRAGMENT_SHADER, shader.Assemble(ShaderStage::Fragment, Shader::kInstancingBit));
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        GLint linked = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &linked);
        // The objects made so far stay in the members, and the destructor deletes them.
        if (!linked) {
            error = "link failed";
            return false;
        }
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const std::size_t n = md.vertices.size();
        // One buffer holds the attributes one after another, 56 bytes per vertex in all. For 3
        // vertices the positions start at 0, the normals at 36, the colours at 72 and the skin at
        // 120, and the whole is 168 bytes. The attribute pointers below use the same offsets, so
        // both must change together.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * (12 + 12 + 16 + 16)), nullptr,
                     GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * 12), md.vertices.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(n * 12), static_cast<GLsizeiptr>(n * 12),
                        md.normals.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(n * 24), static_cast<GLsizeiptr>(n * 16),
                        md.colors.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(n * 40), static_cast<GLsizeiptr>(n * 16),
                        body.Skin().data());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(n * 12));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(n * 24));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(n * 40));
        glGenBuffers(1, &ibo);
        // The index buffer binding is stored in the vertex array, so it must be made while vao is
        // bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(md.indices.size() * 4),
                     md.indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &inst);
        glBindBuffer(GL_ARRAY_BUFFER, inst);
        // Five vec4 attributes at locations 8 to 12, read at byte offsets 0, 16, 32, 48 and 64 of
        // each InstanceData. The struct's layout has to match this. The divisor of 1 advances them
        // once per enemy rather than once per vertex.
        for (GLuint a = 0; a < 5; ++a) {
            glEnableVertexAttribArray(8 + a);
            glVertexAttribPointer(8 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<const void*>(a * 16));
            glVertexAttribDivisor(8 + a, 1);
        }
        // From here on, buffer and attribute calls made elsewhere cannot alter this vertex array.
        glBindVertexArray(0);
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(data->Width),
                     static_cast<GLsizei>(data->Height), 0, GL_RGBA, GL_FLOAT, data->Texels.data());
        // The texels are animation data, so blending neighbours would corrupt them. The default
        // minifying filter also expects mipmaps, and without them the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSide, kSide);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glUseProgram(prog);
        // A name the linked program does not use gives -1, and glUniform calls ignore that
        // location.
        uVP = glGetUniformLocation(prog, "vk_MatrixVP");
        uColor = glGetUniformLocation(prog, "_Color");
        uAmbient = glGetUniformLocation(prog, "vk_Ambient");
        uTex = glGetUniformLocation(prog, "_AnimTex");
        uBones = glGetUniformLocation(prog, "_AnimBoneCount");
        uWidth = glGetUniformLocation(prog, "_AnimTexWidth");
        // The same formulas as in BuildScene; i = 4 walks at yaw 148 with speed 1.2.
        for (int i = 0; i < kEnemies; ++i)
            enemies.push_back({SpotOf(i), static_cast<float>(i * 37 % 360),
                               i % 3 == 0 ? model->FindClip("Attack") : model->FindClip("Walk"), 0.0f,
                               0.8f + static_cast<float>(i % 5) * 0.1f});
        instances.resize(kEnemies);
        // Built once, as the camera never moves. The aspect is 1 because the target is square.
        vp = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 1000.0f) *
             glm::lookAt(glm::vec3(0, 80, -60), glm::vec3(0), glm::vec3(0, 1, 0));
        for (int i = 0; i < 5; ++i) Frame();
        glFinish();
        return true;
    }
    // Advances the clips, fills the instances on the CPU, then sets all the state and draws. The
    // instance vector is reused, so a frame does not grow it.
    void Frame() {
        const float dt = 1.0f / 30.0f;
        for (int i = 0; i < kEnemies; ++i) {
            PlainEnemy& e = enemies[static_cast<std::size_t>(i)];
            e.Time += dt * e.Speed;
            const BakedClip& c = model->Clips[static_cast<std::size_t>(e.Clip)];
            const float t = std::fmod(e.Time, c.Length());
            // Rounds to the nearest baked frame: for a clip starting at frame 20 with 30 frames
            // per second, t = 0.52 gives 15.6, rounded to 16, hence frame 36.
            const float f = static_cast<float>(c.FirstFrame) + std::floor(t * c.FrameRate + 0.5f);
            InstanceData& d = instances[static_cast<std::size_t>(i)];
            d.SetTRS(e.Position, glm::angleAxis(glm::radians(e.Yaw), glm::vec3(0, 1, 0)), glm::vec3(1));
            d.Color = glm::vec4(1);
            d.Data = {f, f, 1, 0};
        }
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
        // In BM_PairedFrames the engine draws in the same context between these frames, so nothing
        // bound or enabled earlier can be relied on and the state is set anew each time.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kSide, kSide);
        glEnable(GL_DEPTH_TEST);
        // Needed before the clear as well: glClear leaves the depth buffer untouched while depth
        // writes are off.
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(prog);
        glUniformMatrix4fv(uVP, 1, GL_FALSE, &vp[0][0]);
        glUniform4f(uColor, 1, 1, 1, 1);
        glUniform4f(uAmbient, 1, 1, 1, 1);
        glUniform1i(uTex, 0);
        glUniform1i(uBones, static_cast<GLint>(model->BoneCount));
        glUniform1i(uWidth, static_cast<GLint>(data->Width));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, inst);
        // Asking for new storage first lets the driver keep the old one for a draw still in flight
        // instead of waiting for it. The vertex array refers to the buffer by name, so it sees the
        // new contents.
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, kEnemies);
        glBindVertexArray(0);
    }
    // Also runs after a failed Start, when some names are still 0; GL ignores zero names in delete
    // calls. The context must still be current.
    ~MinimalLoop() {
        glBindVertexArray(0);
        if (vao) glDeleteVertexArrays(1, &vao);
        const GLuint bufs[3] = {vbo, ibo, inst};
        glDeleteBuffers(3, bufs);
        const GLuint texs[2] = {tex, color};
        glDeleteTextures(2, texs);
        glDeleteRenderbuffers(1, &depth);
        glDeleteFramebuffers(1, &fbo);
        glDeleteShader(vs);
        glDeleteShader(fs);
        glDeleteProgram(prog);
    }

private:
    // Both point into the animation store's data and are not owned here.
    const BakedAnimation* data = nullptr;
    const BakedModel* model = nullptr;
    GLuint prog = 0, vs = 0, fs = 0, vao = 0, vbo = 0, ibo = 0, inst = 0, fbo = 0, color = 0, depth = 0,
           tex = 0;
    GLint uVP = -1, uColor = -1, uAmbient = -1, uTex = -1, uBones = -1, uWidth = -1;
    GLsizei indexCount = 0;
    std::vector<PlainEnemy> enemies;
    std::vector<InstanceData> instances;
    glm::mat4 vp{1.0f};
};

// Works with any type that has a Frame(). The glFinish after the time is taken is not counted, but
// it stops one frame's unfinished rendering from slowing the next.
template <class Path>
void RunAlone(benchmark::State& state, Path& path) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        path.Frame();
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        glFinish();
    }
}

void BM_OurLayer(benchmark::State& state) {
    std::string error;
    if (!Once().ok) return state.SkipWithError("no GL context or shaders");
    OurLayer ours;
    if (!ours.Start(error)) return state.SkipWithError(error.c_str());
    // Opened after Start, so building the scene and the warm-up do not count as per-frame
    // allocations.
    AllocScope allocs;
    RunAlone(state, ours);
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (AllocCounter::Active())
        state.counters["allocs_per_frame"] = static_cast<double>(allocs.Delta()) / frames;
    // Read before Record(), while the counters cover just the measured frames.
    const GlCounters& gl = ours.backend.Counters();
    state.counters["gl_calls"] = gl.GlCalls / frames;
    state.counters["draw_calls"] = gl.DrawCalls / frames;
    state.counters["buffer_uploads"] = gl.BufferUploads / frames;
    state.counters["uniform_sets"] = gl.UniformCalls / frames;
    const OurLayer::Recorded recorded = ours.Record();
    state.counters["recorded_passes"] = static_cast<double>(recorded.Passes);
    state.counters["recorded_draws"] = static_cast<double>(recorded.Draws);
    state.counters["recorded_instances"] = recorded.Instances;
}

void BM_MinimalGlLoop(benchmark::State& state) {
    std::string error;
    if (!Once().ok) return state.SkipWithError("no GL context or shaders");
    MinimalLoop loop;
    if (!loop.Start(error)) return state.SkipWithError(error.c_str());
    RunAlone(state, loop);
    state.counters["gl_calls"] = kMinimalLoopGlCalls;
}

// One iteration = one frame of each, alternating; medians of each kept.
void BM_PairedFrames(benchmark::State& state) {
    std::string error;
    if (!Once().ok) return state.SkipWithError("no GL context or shaders");
    OurLayer ours;
    MinimalLoop loop;
    // The loop is started only if the engine's path succeeded, and the message is that of
    // whichever failed.
    if (!ours.Start(error) || !loop.Start(error)) return state.SkipWithError(error.c_str());
    std::vector<double> a, b, mainA, mainB, driverA, driverB;
    // Room for 4096 samples each, so the vectors do not reallocate before that many iterations.
    for (auto* v : {&a, &b, &mainA, &mainB, &driverA, &driverB}) v->reserve(4096);
    bool oursFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            // With oursFirst true, k = 0 runs ours and k = 1 the minimal loop; with it false the
            // order is reversed. Flipping it each iteration means neither path always inherits the
            // caches and state the other left behind.
            const bool isOurs = (k == 0) == oursFirst;
            const double main0 = bench::ThreadCpuSeconds(), all0 = bench::ProcessCpuSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            if (isOurs)
                ours.Frame();
            else
                loop.Frame();
            const double t = Seconds(t0, std::chrono::steady_clock::now());
            // Taken before glFinish, so the main thread's figure covers submission only. The
            // driver's figure spans glFinish too and is the process time minus the main thread's:
            // 3.0 ms against 1.2 ms leaves 1.8 ms for the other threads.
            const double submitted = bench::ThreadCpuSeconds();
            glFinish();
            const double main1 = bench::ThreadCpuSeconds(), all1 = bench::ProcessCpuSeconds();
            (isOurs ? a : b).push_back(t);
            (isOurs ? mainA : mainB).push_back(submitted - main0);
            (isOurs ? driverA : driverB).push_back((all1 - all0) - (main1 - main0));
        }
        oursFirst = !oursFirst;
        // The benchmark's own time column is therefore the sum of both frames; the separate
        // figures are in the counters.
        state.SetIterationTime(a.back() + b.back());
    }
    // Sorts the samples in place, so afterwards entries of different vectors no longer belong to
    // the same frame. For an even count it takes the upper of the two middle values: of 4 samples,
    // the third smallest.
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double oursUs = median(a) * 1e6;
    const double minimalUs = median(b) * 1e6;
    state.counters["ours_us"] = oursUs;
    state.counters["minimal_us"] = minimalUs;
    state.counters["ratio"] = minimalUs > 0 ? oursUs / minimalUs : 0;
    const double oursMain = median(mainA) * 1e6, minimalMain = median(mainB) * 1e6;
    state.counters["ours_main_cpu_us"] = oursMain;
    state.counters["minimal_main_cpu_us"] = minimalMain;
    state.counters["main_cpu_ratio"] = minimalMain > 0 ? oursMain / minimalMain : 0;
    state.counters["ours_driver_cpu_us"] = median(driverA) * 1e6;
    state.counters["minimal_driver_cpu_us"] = median(driverB) * 1e6;
}

// Manual time makes the library use the values given to SetIterationTime, which is what leaves
// glFinish out of the result.
BENCHMARK(BM_OurLayer)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinimalGlLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
    return vesk::bench::RunBenchmarks(argc, argv, {"--benchmark_min_time=1"});
}
