// The blob step of 20 groups of 30 blobs (the groups' soft-body steps, the per-blob effects and
// burning, and the regrouping by grid search) against the bare physics step of the same 600
// bodies, timed side by side in every iteration so that the load of a shared machine falls on
// both alike. Counters: blob_ms and physics_ms per frame, and their ratio.
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "blobs/blob_group_manager.h"
#include "blobs/blob_script.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/engine.h"
#include "platform/scene/entity.h"

namespace vesk {
namespace {

constexpr int kGroups = 20;
constexpr int kPerGroup = 30;
constexpr float kDt = 1.0f / 30.0f;

void BuildBlobs(Scene& s, BlobGroupManager& manager) {
    Entity& ground = s.CreateEntity("ground");
    ground.AddComponent<BoxCollider>(glm::vec3(400, 2, 400)).SetCenter({0, -1, 0});
    for (int g = 0; g < kGroups; ++g) {
        // Clusters 20 apart on a 5 x 4 grid: far enough never to join.
        const glm::vec3 c(static_cast<float>(g % 5) * 20.0f - 40.0f, 0, static_cast<float>(g / 5) * 20.0f - 30.0f);
        for (int i = 0; i < kPerGroup; ++i) {
            const float r = 1.12f * std::sqrt(static_cast<float>(i)), a = 2.3999632f * static_cast<float>(i);
            Entity& e = s.CreateEntity("blob");
            e.GetTransform().SetPosition(c + glm::vec3(r * std::cos(a), 0.5f, r * std::sin(a)));
            e.AddComponent<Rigidbody>().SetDrag(0.1f);
            e.AddComponent<SphereCollider>(0.5f);
            BlobScript& b = e.AddComponent<BlobScript>();
            b.SetColor({0.2f + 0.04f * static_cast<float>(g), 0.5f, 0.8f, 1}, true);
            b.IsControlled = g == 0;
            manager.AddBlob(&b);
        }
    }
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_BlobStepAgainstPhysicsStep(benchmark::State& state) {
    Engine engine;
    Scene& s = engine.ActiveScene();
    BlobGroupManager& manager = s.CreateEntity("blobs").AddComponent<BlobGroupManager>();
    BuildBlobs(s, manager);
    engine.Frame(kDt);  // start-ups
    PhysicsWorld& physics = PhysicsWorld::Of(s);
    for (int i = 0; i < 30; ++i) {  // settle
        manager.StepPass();
        physics.Simulate(kDt);
        manager.FramePass();
    }
    double blob = 0, bare = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        manager.StepPass();
        manager.FramePass();
        const auto t1 = std::chrono::steady_clock::now();
        physics.Simulate(kDt);
        const auto t2 = std::chrono::steady_clock::now();
        blob += Ms(t0, t1);
        bare += Ms(t1, t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["blob_ms"] = benchmark::Counter(blob / n);
    state.counters["physics_ms"] = benchmark::Counter(bare / n);
    state.counters["blob_over_physics"] = benchmark::Counter(bare > 0 ? blob / bare : 0);
    state.counters["groups"] = benchmark::Counter(static_cast<double>(manager.SimulationGroups().size()));
}
BENCHMARK(BM_BlobStepAgainstPhysicsStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();
