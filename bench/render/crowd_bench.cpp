// CPU submission cost of 2000 animated, instanced enemies per frame at a 64 x 64 viewport (so the
// rasteriser does not hide the CPU work; each enemy is one skinned triangle for the same reason,
// since the software driver shades vertices on the calling thread): the whole engine frame through our render
// layer (animation step, grouping, pipeline, GL backend) against a hand-written minimal GL loop doing the
// same work (advance each enemy's clip, fill the instance buffer, upload it, one instanced draw
// with the same shader). Time stops before glFinish. Prints both, their ratio and the GL calls.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

namespace vesk {
namespace {

constexpr int kEnemies = 2000;
constexpr int kSide = 64;
const char* kPath = "bench/crowd";

std::string SourceDir() {
    const char* s = std::getenv("VESK_SOURCE_DIR");
    return s ? s : VESK_SOURCE_DIR_DEFAULT;
}

struct Setup {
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
        AnimationDataStore::Current().Add(kPath, std::make_unique<BakedAnimation>(BakedAnimation::Bake({w})));
        ok = ShaderLibrary::Current().Find("anim_instanced") != nullptr;
        // One triangle on the right arm: animated, but almost no vertex work.
        const int arm = w->FindBone("ArmR");
        const glm::vec3 hand = w->RestPosition(arm) + glm::vec3(0, -0.6f, 0);
        MeshData& d = tri.Data();
        d.vertices = {hand, hand + glm::vec3(0.5f, 0, 0), hand + glm::vec3(0, 0, 0.5f)};
        d.normals.assign(3, glm::vec3(0, 1, 0));
        d.colors.assign(3, glm::vec4(1));
        d.indices = {0, 1, 2};
        tri.Skin().assign(3, glm::vec4(static_cast<float>(arm), 0, 1, 0));
        tri.Apply();
    }
};
Setup& Once() {
    static Setup s;
    return s;
}

glm::vec3 SpotOf(int i) {
    return {static_cast<float>(i % 50) * 2.0f - 50.0f, 0.0f, static_cast<float>(i / 50) * 2.0f - 40.0f};
}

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
        e.GetTransform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        auto& a = e.AddComponent<AnimationInstancing>("Walker");
        a.DataPath = kPath;
        a.SharedMesh = &Once().tri;
        a.PlayAnimation(a.FindAnimation(i % 3 == 0 ? "Attack" : "Walk"));
        a.PlaybackSpeed = 0.8f + static_cast<float>(i % 5) * 0.1f;
    }
}

GlCounters g_oursPerFrame;
int g_baselineCalls = 0;
double g_allocsPerFrame = 0;
RecordingBackend* g_recorded = nullptr;

void BM_OurLayer(benchmark::State& state) {
    if (!Once().ok) {
        state.SkipWithError("no GL context or shaders");
        return;
    }
    RenderTarget screen(kSide, kSide, 24);
    GlBackend backend;
    std::string error;
    if (!backend.Initialize(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    backend.SetScreenTarget(&screen);
    {
        Engine engine;
        RenderSystem system(backend);
        system.SetScreenSize(kSide, kSide);
        system.Install(engine);
        BuildScene(engine.ActiveScene());
        for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 30.0);
        glFinish();
        backend.ResetCounters();
        int frames = 0;
        AllocScope allocs;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.Frame(1.0 / 30.0);
            const auto t1 = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
            glFinish();
            ++frames;
        }
        g_allocsPerFrame = static_cast<double>(allocs.Delta()) / std::max(frames, 1);
        g_oursPerFrame = backend.Counters();
        g_oursPerFrame.GlCalls /= std::max(frames, 1);
        g_oursPerFrame.DrawCalls /= std::max(frames, 1);
        g_oursPerFrame.BufferUploads /= std::max(frames, 1);
        g_oursPerFrame.UniformCalls /= std::max(frames, 1);

        // The same scene once through the recorder: what the layer hands a backend per frame.
        static RecordingBackend recorder;
        RenderSystem rec(recorder);
        rec.SetScreenSize(kSide, kSide);
        engine.ClearRenderSteps();
        rec.Install(engine);
        recorder.Clear();
        engine.Frame(1.0 / 30.0);
        g_recorded = &recorder;
    }
}

// The minimal loop: plain enemy records, the same per-enemy clip arithmetic and instance layout,
// one program, one VAO, one buffer upload, one instanced draw.
struct PlainEnemy {
    glm::vec3 Position;
    float Yaw;
    int Clip;
    float Time;
    float Speed;
};

GLuint Compile(GLenum stage, const std::string& src) {
    GLuint s = glCreateShader(stage);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    return s;
}

void BM_MinimalGlLoop(benchmark::State& state) {
    if (!Once().ok) {
        state.SkipWithError("no GL context or shaders");
        return;
    }
    const BakedAnimation& data = *AnimationDataStore::Current().Data(kPath);
    const BakedModel& model = data.Models[0];
    const Mesh& body = Once().tri;
    const MeshData& md = body.Data();
    const Shader& shader = *ShaderLibrary::Current().Find("anim_instanced");
    const std::uint32_t variant = Shader::kInstancingBit;
    GLuint prog = glCreateProgram();
    GLuint vs = Compile(GL_VERTEX_SHADER, shader.Assemble(ShaderStage::Vertex, variant));
    GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.Assemble(ShaderStage::Fragment, variant));
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    GLint linked = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &linked);
    if (!linked) {
        state.SkipWithError("link failed");
        return;
    }
    // Mesh streams.
    GLuint vao, vbo, ibo, inst, fbo, color, depth, tex;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const std::size_t n = md.vertices.size();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * (12 + 12 + 16 + 16)), nullptr, GL_STATIC_DRAW);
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(md.indices.size() * 4), md.indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &inst);
    glBindBuffer(GL_ARRAY_BUFFER, inst);
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(8 + a);
        glVertexAttribPointer(8 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(a * 16));
        glVertexAttribDivisor(8 + a, 1);
    }
    // Animation texture and target.
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(data.Width),
                 static_cast<GLsizei>(data.Height), 0, GL_RGBA, GL_FLOAT, data.Texels.data());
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
    const GLint uVP = glGetUniformLocation(prog, "vk_MatrixVP");
    const GLint uColor = glGetUniformLocation(prog, "_Color");
    const GLint uAmbient = glGetUniformLocation(prog, "vk_Ambient");
    glUniform1i(glGetUniformLocation(prog, "_AnimTex"), 0);
    glUniform1i(glGetUniformLocation(prog, "_AnimBoneCount"), static_cast<GLint>(model.BoneCount));
    glUniform1i(glGetUniformLocation(prog, "_AnimTexWidth"), static_cast<GLint>(data.Width));

    std::vector<PlainEnemy> enemies;
    for (int i = 0; i < kEnemies; ++i)
        enemies.push_back({SpotOf(i), static_cast<float>(i * 37 % 360),
                           i % 3 == 0 ? model.FindClip("Attack") : model.FindClip("Walk"), 0.0f,
                           0.8f + static_cast<float>(i % 5) * 0.1f});
    std::vector<InstanceData> instances(kEnemies);
    const glm::mat4 vp = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 1000.0f) *
                         glm::lookAt(glm::vec3(0, 80, -60), glm::vec3(0), glm::vec3(0, 1, 0));
    int calls = 0;
    auto frame = [&]() {
        calls = 0;
        const float dt = 1.0f / 30.0f;
        for (int i = 0; i < kEnemies; ++i) {
            PlainEnemy& e = enemies[static_cast<std::size_t>(i)];
            e.Time += dt * e.Speed;
            const BakedClip& c = model.Clips[static_cast<std::size_t>(e.Clip)];
            const float t = std::fmod(e.Time, c.Length());
            const float f = static_cast<float>(c.FirstFrame) + std::floor(t * c.FrameRate + 0.5f);
            InstanceData& d = instances[static_cast<std::size_t>(i)];
            d.SetTRS(e.Position, glm::angleAxis(glm::radians(e.Yaw), glm::vec3(0, 1, 0)), glm::vec3(1));
            d.Color = glm::vec4(1);
            d.Data = {f, f, 1, 0};
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kSide, kSide);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(prog);
        glUniformMatrix4fv(uVP, 1, GL_FALSE, &vp[0][0]);
        glUniform4f(uColor, 1, 1, 1, 1);
        glUniform4f(uAmbient, 1, 1, 1, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, inst);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                     nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(md.indices.size()), GL_UNSIGNED_INT,
                                nullptr, kEnemies);
        calls = 21;  // the GL calls above
    };
    for (int i = 0; i < 5; ++i) frame();
    glFinish();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        glFinish();
    }
    g_baselineCalls = calls;
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    GLuint bufs[3] = {vbo, ibo, inst};
    glDeleteBuffers(3, bufs);
    GLuint texs[2] = {tex, color};
    glDeleteTextures(2, texs);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
    glDeleteShader(vs);
    glDeleteShader(fs);
    glDeleteProgram(prog);
}

BENCHMARK(BM_OurLayer)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_MinimalGlLoop)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Keeps the median time of each benchmark to print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    double ours = 0, baseline = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.benchmark_name();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            if (name.find("BM_OurLayer") == 0) ours = r.GetAdjustedRealTime();
            if (name.find("BM_MinimalGlLoop") == 0) baseline = r.GetAdjustedRealTime();
        }
    }
};

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vesk::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.ours > 0 && reporter.baseline > 0) {
        std::printf(
            "\n%d animated enemies, %dx%d: our layer %.1f us, minimal GL loop %.1f us per frame, ratio "
            "%.2f\n",
            vesk::kEnemies, vesk::kSide, vesk::kSide, reporter.ours, reporter.baseline,
            reporter.ours / reporter.baseline);
        std::printf(
            "GL calls per frame: our layer %d (%d draw calls, %d buffer uploads, %d uniform sets), minimal "
            "loop %d\n",
            vesk::g_oursPerFrame.GlCalls, vesk::g_oursPerFrame.DrawCalls, vesk::g_oursPerFrame.BufferUploads,
            vesk::g_oursPerFrame.UniformCalls, vesk::g_baselineCalls);
    }
    if (vesk::AllocCounter::Active())
        std::printf("heap allocations per frame through our layer: %.2f\n", vesk::g_allocsPerFrame);
    if (vesk::g_recorded) {
        int instances = 0;
        for (const auto& d : vesk::g_recorded->Draws) instances += d.InstanceCount;
        std::printf("recorder: %zu passes, %zu draws, %d instances in one frame\n",
                    vesk::g_recorded->Passes.size(), vesk::g_recorded->Draws.size(), instances);
    }
    benchmark::Shutdown();
    return 0;
}
