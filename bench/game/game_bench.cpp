// The run's costs against their baselines, interleaved within each iteration and timed in thread
// CPU time; the counters give the time of each side and their ratio (take the median over the
// repetitions):
//  - StressFrame: a whole headless frame of the stress scene (1000 chasing enemies, 300
//    projectiles, 1000 drops) against the physics step of the same bodies inside that frame: the
//    ratio is the frame's cost in units of its physics, so (ratio - 1) is game logic's share;
//  - CircleQuery: the enemies within a circle through the physics overlap query against a
//    brute-force distance scan of the world's enemy list, at 100, 1000 and 5000 enemies. The
//    ratio is the query manager's (the overlap, then each hit's enemy component); overlap_ratio
//    is the physics overlap alone, for the same circles, against the same scan;
//  - Grid2dRadius: Grid2d's radius search against a brute-force scan of 2000 points.
#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "blobs/grid2d.h"
#include "blobs/query_manager.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "core/object_pool_group.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "game/stress_scene.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "skills/projectile.h"

namespace {

using namespace vesk;

constexpr float kDt = 1.0f / 30.0f;

double CpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

/// A headless stress scene, warmed up until every list is full and has settled.
struct StressRun {
    explicit StressRun(const StressCounts& counts) {
        Random::Engine().Seed(3);
        if (!loaded) {
            LoadGameContent(VESK_ASSETS_DIR, engine);
            loaded = true;
        }
        engine.SetSceneList({"Run"});
        engine.RegisterSceneBuilder("Run", [&](Scene& s) { driver = &BuildStressScene(s, counts); });
        engine.LoadScene(0);
        for (int i = 0; i < 120 || !driver->Filled(); ++i) engine.Frame(kDt);
    }
    World& GetWorld() { return *driver->Manager->World(); }
    glm::vec3 Hero() { return driver->Manager->Player()->Position(); }
    Engine engine;
    StressDriver* driver = nullptr;
    static inline bool loaded = false;
};

// The physics step is timed where the frame takes it (the world's step probe), so both sides see
// the same bodies in the same state: the crowd as the game steered it this frame.
struct StepClock {
    double started = 0;
    double total = 0;
    static void Probe(void* self, bool before) {
        auto& c = *static_cast<StepClock*>(self);
        if (before)
            c.started = CpuSeconds();
        else
            c.total += CpuSeconds() - c.started;
    }
};

void StressFrame(benchmark::State& state) {
    StressRun run(StressCounts{});
    PhysicsWorld& physics = run.GetWorld().Physics();
    StepClock clock;
    physics.SetStepProbe(&StepClock::Probe, &clock);
    double frame = 0;
    for (auto _ : state) {
        double t0 = CpuSeconds();
        run.engine.Frame(kDt);
        frame += CpuSeconds() - t0;
    }
    physics.SetStepProbe(nullptr, nullptr);
    const double step = clock.total;
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = 1000.0 * frame / n;
    state.counters["physics_ms"] = 1000.0 * step / n;
    state.counters["ratio"] = frame / step;
}
BENCHMARK(StressFrame)
    ->Iterations(150)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void CircleQuery(benchmark::State& state) {
    StressCounts counts;
    counts.Enemies = static_cast<int>(state.range(0));
    counts.Projectiles = 0;
    counts.Drops = 0;
    StressRun run(counts);
    World& world = run.GetWorld();
    const glm::vec3 hero = run.Hero();
    constexpr float kRadius = 8.0f, kEnemyRadius = 0.5f;
    double query = 0, scan = 0, overlap = 0;
    long long found = 0, scanned = 0, overlapped = 0;
    std::vector<Collider*> colliders(static_cast<std::size_t>(4 * counts.Enemies + 64));
    int k = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(k++) * 2.39996f;
        const glm::vec3 c = hero + glm::vec3(std::cos(a), 0, std::sin(a)) * 20.0f;
        double t0 = CpuSeconds();
        {
            QueryResult<EnemyScript*>& r = world.GetQueryManager().GetEnemiesInCircle(c, kRadius);
            QueryResult<EnemyScript*>::Use use(r);
            found += r.Entities()->Count();
        }
        double t1 = CpuSeconds();
        const auto& enemies = world.Enemies();
        int n = 0;
        for (int i = 0; i < enemies.Count(); ++i)
            if (glm::length(enemies[i]->Position() - c) <= kRadius + kEnemyRadius && enemies[i]->IsAlive())
                ++n;
        scanned += n;
        double t2 = CpuSeconds();
        overlapped += world.Physics().OverlapSphere(c, kRadius, PhysicsWorld::kAllLayers, colliders.data(),
                                                    static_cast<int>(colliders.size()));
        double t3 = CpuSeconds();
        query += t1 - t0;
        scan += t2 - t1;
        overlap += t3 - t2;
        benchmark::DoNotOptimize(n);
    }
    const double iters = static_cast<double>(state.iterations());
    state.counters["query_us"] = 1e6 * query / iters;
    state.counters["scan_us"] = 1e6 * scan / iters;
    state.counters["ratio"] = query / scan;
    state.counters["hits"] = static_cast<double>(found) / iters;
    state.counters["overlap_us"] = 1e6 * overlap / iters;
    state.counters["overlap_ratio"] = overlap / scan;
    state.counters["overlap_hits"] = static_cast<double>(overlapped) / iters;
    state.counters["scan_hits"] = static_cast<double>(scanned) / iters;
}
BENCHMARK(CircleQuery)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(2000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void Grid2dRadius(benchmark::State& state) {
    constexpr int kPoints = 2000;
    constexpr float kRadius = 5.0f;
    Random rng(11);
    std::vector<glm::vec2> points(kPoints);
    for (auto& p : points) p = glm::vec2(rng.Range(-100.0f, 100.0f), rng.Range(-100.0f, 100.0f));
    Grid2d grid(5.0f);
    grid.Init();
    for (auto& p : points) grid.Add(p, &p);
    grid.Update();
    std::vector<void*> out;
    out.reserve(kPoints);
    double g = 0, b = 0;
    int k = 0;
    for (auto _ : state) {
        const glm::vec2 c = points[static_cast<std::size_t>(k++ % kPoints)];
        double t0 = CpuSeconds();
        PooledList<void*>* hits = grid.GetElementsInRadius(c, kRadius);
        benchmark::DoNotOptimize(hits->Count());
        ObjectPoolGroup::Release(hits);
        double t1 = CpuSeconds();
        out.clear();
        for (auto& p : points)
            if (glm::length(p - c) <= kRadius) out.push_back(&p);
        benchmark::DoNotOptimize(out.size());
        double t2 = CpuSeconds();
        g += t1 - t0;
        b += t2 - t1;
    }
    grid.Destroy();
    const double iters = static_cast<double>(state.iterations());
    state.counters["grid_us"] = 1e6 * g / iters;
    state.counters["scan_us"] = 1e6 * b / iters;
    state.counters["ratio"] = g / b;
}
BENCHMARK(Grid2dRadius)->Iterations(20000)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
