// The run's costs against their baselines, interleaved within each iteration and timed in thread
// CPU time; the counters give the time of each side and their ratio (real / baseline). With
// repetitions (three unless the command line says otherwise), read the ratios on the _median row:
//  - StressFrame: a whole headless frame of the stress scene (1000 chasing enemies, 300
//    projectiles, 1000 drops) against the physics step of the same bodies inside that frame: the
//    ratio is the frame's cost in units of its physics, so (ratio - 1) is game logic's share;
//    StressFrameAllSkills is the same with the hero holding every active skill at its top level;
//    delivery_ms is the part of that step that hands contacts to the components (hits included);
//  - CircleQuery/<enemies>: the enemies within a circle through the physics overlap query against
//    a brute-force distance scan of the world's enemy list, at 100, 1000 and 5000 enemies. The
//    ratio is the query manager's (the overlap, then each hit's enemy component); overlap_ratio
//    is the physics overlap alone, for the same circles, against the same scan;
//  - Grid2dRadius: Grid2d's radius search against a brute-force scan of 2000 points.
//  - FreshFrame/<enemies> and ConvergedFrame/<enemies>: whole headless frames of the stress scene
//    (300 projectiles, 1000 drops), right after the crowd is placed around a standing hero, and
//    once the crowd has chased a circling hero for 30 s and piled on it. p50_ms and p99_ms are the
//    frame's percentiles in the repetition, physics_ms its mean physics step, pairs the touching
//    pairs, allocs_per_frame the heap allocations of a frame, delivery_ms the part of the physics
//    step that hands contacts to the components (their callbacks, the game's work, included).
//    Converged cases also step a raw Bullet world holding the same pile with the same steering
//    and settings (bullet_ms, bullet_pairs) and report ratio_to_bullet = physics_ms / bullet_ms:
//    what the layer and the callbacks add on top of Bullet (the twin runs the crowd pass of the
//    game's world inside its timed step, as the world does), layer_ratio_to_bullet the same
//    without the delivery (the game's own work in the callbacks: hits, their effects); overlap_cm and
//    overlap_max_cm are how deep that pile's bodies sink into each other (mean over the overlapping pairs,
//    and the deepest), game_overlap_cm and game_overlap_max_cm the same for the game's own crowd;
//  - ConvergedFrameNoHitEffects/<enemies>: ConvergedFrame with projectiles that spawn no effect
//    where they hit: its delivery_ms against ConvergedFrame's tells the sparks' share;
//  - CrowdBudget: the largest crowd of the ConvergedFrame cases run before it whose median p99
//    stays under 33 ms (a 30 fps frame), in the counter `enemies`.
//
// A new case takes its scene from SharedRun (built and warmed up once, kept while the case runs:
// for a scene the case does not change, or one that has settled) or from FreshRun (built for each
// run, when every run must start from the same frame).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "blobs/grid2d.h"
#include "blobs/query_manager.h"
#include "bullet_pile.h"
#include "characters/enemy_script.h"
#include "characters/player_script.h"
#include "core/object_pool_group.h"
#include "game/game_manager.h"
#include "game/run_scene.h"
#include "game/stress_scene.h"
#include "platform/base/alloc_counter.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "run/world.h"
#include "run/xp_drop_script.h"
#include "skills/projectile.h"
#include "support/bench_main.h"
#include "support/cpu_clock.h"
#include "support/fixture_slot.h"

namespace {

using namespace vesk;

constexpr float kDt = 1.0f / 30.0f;

using bench::ThreadCpuSeconds;

/// A headless stress scene, warmed up until every list is full and has settled and the crowd has
/// chased the hero for as long as `counts` asks (and then for `extraFrames` more).
struct StressRun {
    explicit StressRun(const StressCounts& counts, int extraFrames = 0) : Counts(counts) {
        Random::Engine().Seed(3);
        if (!loaded) {
            LoadGameContent(VESK_ASSETS_DIR, engine);
            loaded = true;
        }
        engine.SetSceneList({"Run"});
        // The engine keeps the builder after this constructor returns: it reads members only.
        engine.RegisterSceneBuilder("Run", [this](Scene& s) { driver = &BuildStressScene(s, Counts); });
        engine.LoadScene(0);
        for (int i = 0; i < 120 || !driver->Converged(); ++i) engine.Frame(kDt);
        for (int i = 0; i < extraFrames; ++i) engine.Frame(kDt);
    }
    World& GetWorld() { return *driver->Manager->World(); }
    glm::vec3 Hero() { return driver->Manager->Player()->Position(); }
    StressCounts Counts;
    Engine engine;
    StressDriver* driver = nullptr;
    static inline bool loaded = false;
};

/// Which scene a case runs on: its own name and the crowd it asked for.
struct RunKey {
    std::string_view Case;
    int Enemies = 0, Projectiles = 0, Drops = 0, ExtraFrames = 0;
    bool operator==(const RunKey&) const = default;
};

bench::FixtureSlot<StressRun, RunKey> g_run;

/// The converged pile of a case with its Bullet twin, made together once and kept while the case
/// runs: the pile churns around the circling hero, it does not settle or spread.
struct ConvergedRun {
    explicit ConvergedRun(int enemies) : Run(ConvergedCrowd(enemies)) {
        Twin = std::make_unique<BulletPile>(Run.GetWorld(), *Run.driver->Manager->Player());
        // The twin's steering starts from rest; let it settle into the chase.
        for (int i = 0; i < 60; ++i) {
            Twin->Steer(Run.Hero(), kDt);
            Twin->Step(kDt);
        }
    }
    StressRun Run;
    std::unique_ptr<BulletPile> Twin;
};

bench::FixtureSlot<ConvergedRun, int> g_converged;

/// The stress scene of case `name`: built and warmed up on the case's first run, then kept for its
/// other runs (Google Benchmark calls the function again to size the iteration count, to warm up
/// and for each repetition). For cases that leave the scene as they found it, or whose scene has
/// reached a steady state.
StressRun& SharedRun(std::string_view name, const StressCounts& counts, int extraFrames = 0) {
    g_converged.Reset();
    return g_run.Get(RunKey{name, counts.Enemies, counts.Projectiles, counts.Drops, extraFrames}, counts,
                     extraFrames);
}

/// A stress scene for this run alone, for cases that need every run to start from the same frame.
/// The shared scene goes first: one stress scene at a time.
std::unique_ptr<StressRun> FreshRun(const StressCounts& counts, int extraFrames = 0) {
    g_run.Reset();
    g_converged.Reset();
    return std::make_unique<StressRun>(counts, extraFrames);
}

// The physics step is timed where the frame takes it (the world's step probe), so both sides see
// the same bodies in the same state: the crowd as the game steered it this frame.
struct StepClock {
    double started = 0, delivering = 0;
    double total = 0;
    double delivery = 0;  ///< of total: handing the contacts to the components, their callbacks included
    static void Probe(void* self, PhysicsWorld::StepPhase phase) {
        auto& c = *static_cast<StepClock*>(self);
        const double now = ThreadCpuSeconds();
        switch (phase) {
            case PhysicsWorld::StepPhase::Begin:
                c.started = now;
                break;
            case PhysicsWorld::StepPhase::Delivery:
                c.delivering = now;
                break;
            case PhysicsWorld::StepPhase::End:
                c.total += now - c.started;
                c.delivery += now - c.delivering;
                break;
        }
    }
};

void StressFrameOf(benchmark::State& state, const StressCounts& counts) {
    // A scene of its own for every run: the crowd is still closing in on the hero, so frames grow
    // dearer as a run goes on; a fresh scene makes each repetition measure the same frames.
    const std::unique_ptr<StressRun> fresh = FreshRun(counts);
    StressRun& run = *fresh;
    PhysicsWorld& physics = run.GetWorld().Physics();
    StepClock clock;
    physics.SetStepProbe(&StepClock::Probe, &clock);
    double frame = 0;
    const std::uint64_t allocsBefore = AllocCounter::Count();
    for (auto _ : state) {
        double t0 = ThreadCpuSeconds();
        run.engine.Frame(kDt);
        frame += ThreadCpuSeconds() - t0;
    }
    const std::uint64_t allocs = AllocCounter::Count() - allocsBefore;
    physics.SetStepProbe(nullptr, nullptr);
    const double step = clock.total;
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = 1000.0 * frame / n;
    state.counters["physics_ms"] = 1000.0 * step / n;
    state.counters["delivery_ms"] = 1000.0 * clock.delivery / n;
    state.counters["ratio"] = step > 0 ? frame / step : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
}

void StressFrame(benchmark::State& state) {
    StressFrameOf(state, StressCounts{});
}
BENCHMARK(StressFrame)->Unit(benchmark::kMillisecond);

// The same scene with the hero holding every active skill at its top level.
void StressFrameAllSkills(benchmark::State& state) {
    StressFrameOf(state, AllSkillsCrowd());
}
BENCHMARK(StressFrameAllSkills)->Unit(benchmark::kMillisecond);

/// The frame times of one repetition and what it reports from them.
struct FrameTally {
    explicit FrameTally(int frames) { Frames.reserve(static_cast<std::size_t>(frames)); }
    std::vector<double> Frames;
    double Physics = 0, Delivery = 0, Bullet = 0, Pairs = 0, BulletPairs = 0;
    double OverlapMean = 0, OverlapDeepest = 0, GameOverlapMean = 0, GameOverlapDeepest = 0;
    std::uint64_t Allocations = 0;
    double Percentile(double q) {
        if (Frames.empty()) return 0;
        std::sort(Frames.begin(), Frames.end());
        const auto at = static_cast<std::size_t>(std::ceil(q * static_cast<double>(Frames.size()))) - 1;
        return Frames[std::min(at, Frames.size() - 1)];
    }
    void Report(benchmark::State& state) {
        const double n = static_cast<double>(std::max<std::size_t>(Frames.size(), 1));
        double total = 0;
        for (double f : Frames) total += f;
        state.counters["frame_ms"] = 1000.0 * total / n;
        state.counters["p50_ms"] = 1000.0 * Percentile(0.5);
        state.counters["p99_ms"] = 1000.0 * Percentile(0.99);
        state.counters["physics_ms"] = 1000.0 * Physics / n;
        state.counters["delivery_ms"] = 1000.0 * Delivery / n;
        state.counters["pairs"] = Pairs / n;
        state.counters["allocs_per_frame"] = static_cast<double>(Allocations) / n;
        if (Bullet > 0) {
            state.counters["bullet_ms"] = 1000.0 * Bullet / n;
            state.counters["bullet_pairs"] = BulletPairs / n;
            state.counters["ratio_to_bullet"] = Physics / Bullet;
            state.counters["layer_ratio_to_bullet"] = (Physics - Delivery) / Bullet;
            state.counters["overlap_cm"] = 100.0 * OverlapMean / n;
            state.counters["overlap_max_cm"] = 100.0 * OverlapDeepest;
            state.counters["game_overlap_cm"] = 100.0 * GameOverlapMean / n;
            state.counters["game_overlap_max_cm"] = 100.0 * GameOverlapDeepest;
        }
    }
};

/// One headless frame of `run`, timed, with its physics step, pairs and allocations.
void TimedFrame(StressRun& run, StepClock& clock, FrameTally& tally) {
    const double step0 = clock.total, delivery0 = clock.delivery;
    const AllocScope allocations;
    const double t0 = ThreadCpuSeconds();
    run.engine.Frame(kDt);
    const double t = ThreadCpuSeconds() - t0;
    tally.Allocations += allocations.Delta();
    tally.Frames.push_back(t);
    tally.Physics += clock.total - step0;
    tally.Delivery += clock.delivery - delivery0;
    tally.Pairs += run.GetWorld().Physics().TouchingPairCount();
}

constexpr int kFreshFrames = 60;
constexpr int kConvergedFrames = 150;

void FreshFrame(benchmark::State& state) {
    StressCounts counts;
    counts.Enemies = static_cast<int>(state.range(0));
    // Every repetition times the frames right after the placing.
    const std::unique_ptr<StressRun> fresh = FreshRun(counts);
    StressRun& run = *fresh;
    StepClock clock;
    run.GetWorld().Physics().SetStepProbe(&StepClock::Probe, &clock);
    FrameTally tally(kFreshFrames);
    for (auto _ : state) TimedFrame(run, clock, tally);
    run.GetWorld().Physics().SetStepProbe(nullptr, nullptr);
    tally.Report(state);
}
BENCHMARK(FreshFrame)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Iterations(kFreshFrames)
    ->Unit(benchmark::kMillisecond);

/// Each converged crowd's p99 per repetition, for CrowdBudget.
std::map<int, std::vector<double>> g_convergedP99;

/// `hitEffects` false: the projectiles spawn no effect where they hit, to tell the game's share
/// of the contact delivery (mostly the sparks) from the layer's.
void ConvergedFrameOf(benchmark::State& state, bool hitEffects) {
    const int enemies = static_cast<int>(state.range(0));
    g_run.Reset();
    ConvergedRun& converged = g_converged.Get(hitEffects ? enemies : -enemies, enemies);
    StressRun& run = converged.Run;
    BulletPile& twin = *converged.Twin;
    StepClock clock;
    run.GetWorld().Physics().SetStepProbe(&StepClock::Probe, &clock);
    FrameTally tally(kConvergedFrames);
    for (auto _ : state) {
        if (!hitEffects) {
            // Pooled projectiles keep the setting when they fly again.
            const auto& shots = run.GetWorld().Projectiles();
            for (int i = 0; i < shots.Count(); ++i) shots[i]->HitParticle = -1;
        }
        TimedFrame(run, clock, tally);
        twin.Steer(run.Hero(), kDt);
        const double t0 = ThreadCpuSeconds();
        twin.Step(kDt);
        tally.Bullet += ThreadCpuSeconds() - t0;
        tally.BulletPairs += twin.TouchingPairs();
        float mean = 0, deepest = 0;
        twin.CrowdOverlap(mean, deepest);
        tally.OverlapMean += mean;
        tally.OverlapDeepest = std::max(tally.OverlapDeepest, static_cast<double>(deepest));
        CrowdOverlap(run.GetWorld(), mean, deepest);
        tally.GameOverlapMean += mean;
        tally.GameOverlapDeepest = std::max(tally.GameOverlapDeepest, static_cast<double>(deepest));
    }
    run.GetWorld().Physics().SetStepProbe(nullptr, nullptr);
    tally.Report(state);
    if (hitEffects) g_convergedP99[enemies].push_back(state.counters["p99_ms"]);
}

void ConvergedFrame(benchmark::State& state) {
    ConvergedFrameOf(state, true);
}
BENCHMARK(ConvergedFrame)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Iterations(kConvergedFrames)
    ->Unit(benchmark::kMillisecond);

void ConvergedFrameNoHitEffects(benchmark::State& state) {
    ConvergedFrameOf(state, false);
}
BENCHMARK(ConvergedFrameNoHitEffects)->Arg(2000)->Iterations(kConvergedFrames)->Unit(benchmark::kMillisecond);

void CrowdBudget(benchmark::State& state) {
    g_converged.Reset();
    int largest = 0;
    for (auto& [enemies, p99s] : g_convergedP99) {
        std::sort(p99s.begin(), p99s.end());
        if (!p99s.empty() && p99s[p99s.size() / 2] < 33.0) largest = std::max(largest, enemies);
    }
    for (auto _ : state) benchmark::DoNotOptimize(largest);
    state.counters["enemies"] = largest;
}
BENCHMARK(CrowdBudget)->Iterations(1)->Repetitions(1);

// Reading the thread CPU clock costs about a microsecond, as much as one query on a small crowd:
// each side is timed over a batch of queries, not query by query.
constexpr int kCirclesPerIteration = 128;

void CircleQuery(benchmark::State& state) {
    StressCounts counts;
    counts.Enemies = static_cast<int>(state.range(0));
    counts.Projectiles = 0;
    counts.Drops = 0;
    // Nothing steps the scene here: the crowd stays as the warm-up left it.
    StressRun& run = SharedRun("CircleQuery", counts);
    World& world = run.GetWorld();
    const glm::vec3 hero = run.Hero();
    constexpr float kRadius = 8.0f, kEnemyRadius = 0.5f;
    std::vector<glm::vec3> circles;
    for (int k = 0; k < kCirclesPerIteration; ++k) {
        const float a = static_cast<float>(k) * 2.39996f;
        circles.push_back(hero + glm::vec3(std::cos(a), 0, std::sin(a)) * 20.0f);
    }
    bench::CpuTally query, scan, overlap;
    long long found = 0, scanned = 0, overlapped = 0;
    std::vector<Collider*> colliders(static_cast<std::size_t>(4 * counts.Enemies + 64));
    for (auto _ : state) {
        query.Time([&] {
            for (const glm::vec3& c : circles) {
                QueryResult<EnemyScript*>& r = world.GetQueryManager().GetEnemiesInCircle(c, kRadius);
                QueryResult<EnemyScript*>::Use use(r);
                found += r.Entities()->Count();
            }
        });
        scan.Time([&] {
            const auto& enemies = world.Enemies();
            for (const glm::vec3& c : circles) {
                int n = 0;
                for (int i = 0; i < enemies.Count(); ++i)
                    if (glm::length(enemies[i]->Position() - c) <= kRadius + kEnemyRadius &&
                        enemies[i]->IsAlive())
                        ++n;
                scanned += n;
            }
        });
        overlap.Time([&] {
            for (const glm::vec3& c : circles)
                overlapped +=
                    world.Physics().OverlapSphere(c, kRadius, PhysicsWorld::kAllLayers, colliders.data(),
                                                  static_cast<int>(colliders.size()));
        });
    }
    const double queries = static_cast<double>(state.iterations()) * kCirclesPerIteration;
    state.counters["query_us"] = 1e6 * query.Seconds / queries;
    state.counters["scan_us"] = 1e6 * scan.Seconds / queries;
    state.counters["ratio"] = scan.Seconds > 0 ? query.Seconds / scan.Seconds : 0.0;
    state.counters["hits"] = static_cast<double>(found) / queries;
    state.counters["overlap_us"] = 1e6 * overlap.Seconds / queries;
    state.counters["overlap_ratio"] = scan.Seconds > 0 ? overlap.Seconds / scan.Seconds : 0.0;
    state.counters["overlap_hits"] = static_cast<double>(overlapped) / queries;
    state.counters["scan_hits"] = static_cast<double>(scanned) / queries;
}
BENCHMARK(CircleQuery)->Arg(100)->Arg(1000)->Arg(5000);

void Grid2dRadius(benchmark::State& state) {
    constexpr int kPoints = 2000;
    constexpr int kSearchesPerIteration = 500;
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
    bench::PairTimer timer;
    long long searched = 0, scanned = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t first = next;
        next = (next + kSearchesPerIteration) % kPoints;
        timer.Run(
            [&] {
                for (int k = 0; k < kSearchesPerIteration; ++k) {
                    const glm::vec2 c = points[(first + static_cast<std::size_t>(k)) % kPoints];
                    PooledList<void*>* hits = grid.GetElementsInRadius(c, kRadius);
                    searched += hits->Count();
                    ObjectPoolGroup::Release(hits);
                }
            },
            [&] {
                for (int k = 0; k < kSearchesPerIteration; ++k) {
                    const glm::vec2 c = points[(first + static_cast<std::size_t>(k)) % kPoints];
                    out.clear();
                    for (auto& p : points)
                        if (glm::length(p - c) <= kRadius) out.push_back(&p);
                    scanned += static_cast<long long>(out.size());
                }
            });
    }
    grid.Destroy();
    const double searches = static_cast<double>(state.iterations()) * kSearchesPerIteration;
    state.counters["grid_us"] = 1e6 * timer.Real.Seconds / searches;
    state.counters["scan_us"] = 1e6 * timer.Baseline.Seconds / searches;
    state.counters["ratio"] = timer.Ratio();
    state.counters["hits"] = static_cast<double>(searched) / searches;
    state.counters["scan_hits"] = static_cast<double>(scanned) / searches;
}
BENCHMARK(Grid2dRadius);

}  // namespace

int main(int argc, char** argv) {
    const int status = vesk::bench::RunBenchmarks(
        argc, argv, {"--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"});
    g_converged.Reset();
    g_run.Reset();
    return status;
}
