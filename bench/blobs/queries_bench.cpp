// The spatial queries against brute-force scans, both timed in thread CPU time within every
// iteration; the counters give the time per query of each side and their ratio (query / scan:
// below 1, the query is cheaper). With repetitions, read the ratio on the _median row.
//  - CircleQuery/<enemies>: the world's circle query for enemies (physics sphere overlap) against a
//    distance scan of the world's enemy list, at 100, 1000 and 5000 enemies spread over the
//    visible area;
//  - Grid2dRadius: Grid2d's radius search over 2000 points (the rebuild included, as each frame
//    does it) against a scan of all points.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "blobs/grid2d.h"
#include "core/object_pool_group.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "run/entity_factory.h"
#include "run/entity_factory_manager.h"
#include "run/fake_world_types.h"
#include "run/world.h"
#include "support/bench_main.h"
#include "support/cpu_clock.h"
#include "support/fixture_slot.h"

namespace vesk {
namespace {

constexpr float kArea = 60.0f;   // enemies spread over a 60 x 60 square around the player
constexpr float kRadius = 5.0f;  // a typical skill's search radius
constexpr int kQueries = 256;    // per iteration: enough work that reading the clock costs little

/// An engine with a world holding `n` enemies with sphere colliders, stepped once so the
/// broadphase knows them.
struct CrowdScene {
    explicit CrowdScene(int n) {
        TemplateStore::Current().Clear();
        EntityFactory::SetInstance(nullptr);
        engine = std::make_unique<Engine>();
        engine->ActiveScene().CreateEntity("factory").AddComponent<EntityFactoryManager>();
        Entity& t = TemplateStore::Current().Create("enemy");
        t.AddComponent<EnemyScript>();
        t.AddComponent<SphereCollider>(0.5f);
        world = std::make_unique<World>();
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> u(-kArea / 2, kArea / 2);
        for (int i = 0; i < n; ++i)
            world->CreateEnemy(t.TemplateId(), {u(rng), 0, u(rng)}, glm::quat(1, 0, 0, 0));
        world->Update(1.0f / 30);
        for (int i = 0; i < kQueries; ++i) centres.push_back({u(rng) * 0.5f, 0, u(rng) * 0.5f});
    }
    ~CrowdScene() {
        world.reset();
        engine.reset();
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<World> world;
    std::vector<glm::vec3> centres;
};

// Built once per enemy count and kept while that case runs.
vesk::bench::FixtureSlot<CrowdScene, int> g_crowd;

void CircleQuery(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CrowdScene& scene = g_crowd.Get(n, n);
    QueryManager& q = scene.world->GetQueryManager();
    const auto& enemies = scene.world->Enemies();
    // Same reach as the overlap: the enemy's collider (radius 0.5) touching the sphere.
    const float reach = kRadius + 0.5f;
    vesk::bench::PairTimer timer;
    long long queried = 0, scanned = 0;
    for (auto _ : state) {
        timer.Run(
            [&] {
                for (const glm::vec3& c : scene.centres) {
                    QueryResult<EnemyScript*>::Use r(q.GetEnemiesInCircle(c, kRadius));
                    queried += r->Entities()->Count();
                }
            },
            [&] {
                for (const glm::vec3& c : scene.centres) {
                    auto* found = ObjectPoolGroup::Allocate<PooledList<EnemyScript*>>();
                    for (int i = 0; i < enemies.Count(); ++i) {
                        EnemyScript* e = enemies[i];
                        const glm::vec3 d = e->Position() - c;
                        if (glm::dot(d, d) <= reach * reach && e->IsAlive()) found->Add(e);
                    }
                    scanned += found->Count();
                    ObjectPoolGroup::Release(found);
                }
            });
    }
    const double queries = static_cast<double>(state.iterations()) * kQueries;
    state.counters["query_us"] = 1e6 * timer.Real.Seconds / queries;
    state.counters["scan_us"] = 1e6 * timer.Baseline.Seconds / queries;
    state.counters["ratio"] = timer.Ratio();
    // Both sides must find the same enemies for the ratio to mean anything.
    state.counters["hits"] = static_cast<double>(queried) / queries;
    state.counters["scan_hits"] = static_cast<double>(scanned) / queries;
}
BENCHMARK(CircleQuery)->Arg(100)->Arg(1000)->Arg(5000);

constexpr int kGridPoints = 2000;

std::vector<glm::vec2> GridPoints() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-25.0f, 25.0f);  // blobs of a crowded frame
    std::vector<glm::vec2> pts(kGridPoints);
    for (auto& p : pts) p = {u(rng), u(rng)};
    return pts;
}

void Grid2dRadius(benchmark::State& state) {
    const std::vector<glm::vec2> pts = GridPoints();
    std::vector<int> ids(pts.size());
    Grid2d grid(1.0f);
    vesk::bench::PairTimer timer;
    long long searched = 0, scanned = 0;
    for (auto _ : state) {
        timer.Run(
            [&] {
                grid.Init();
                for (std::size_t i = 0; i < pts.size(); ++i) grid.Add(pts[i], &ids[i]);
                grid.Update();
                for (const glm::vec2& p : pts) {
                    PooledList<void*>* found = grid.GetElementsInRadius(p, 1.0f);
                    searched += found->Count();
                    ObjectPoolGroup::Release(found);
                }
                grid.Destroy();
            },
            [&] {
                for (const glm::vec2& p : pts) {
                    auto* found = ObjectPoolGroup::Allocate<PooledList<void*>>();
                    for (std::size_t i = 0; i < pts.size(); ++i) {
                        const glm::vec2 d = pts[i] - p;
                        if (1.0f >= d.x * d.x + d.y * d.y) found->Add(&ids[i]);
                    }
                    scanned += found->Count();
                    ObjectPoolGroup::Release(found);
                }
            });
    }
    const double queries = static_cast<double>(state.iterations()) * kGridPoints;
    state.counters["grid_us"] = 1e6 * timer.Real.Seconds / queries;
    state.counters["scan_us"] = 1e6 * timer.Baseline.Seconds / queries;
    state.counters["ratio"] = timer.Ratio();
    state.counters["hits"] = static_cast<double>(searched) / queries;
    state.counters["scan_hits"] = static_cast<double>(scanned) / queries;
}
BENCHMARK(Grid2dRadius);

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
    const int status = vesk::bench::RunBenchmarks(
        argc, argv, {"--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"});
    vesk::g_crowd.Reset();
    return status;
}
