// The spatial queries against brute-force scans, in CPU time, with the ratios printed:
//  - the world's circle query for enemies (physics sphere overlap) against a distance scan of the
//    world's enemy list, at 100, 1000 and 5000 enemies spread over the visible area;
//  - Grid2d's radius search (rebuild included) against a scan of all points, at 2000 points.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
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

namespace vesk {
namespace {

constexpr float kArea = 60.0f;   // enemies spread over a 60 x 60 square around the player
constexpr float kRadius = 5.0f;  // a typical skill's search radius
constexpr int kQueries = 64;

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

void CircleQueryPhysicsOverlap(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    QueryManager& q = scene.world->GetQueryManager();
    for (auto _ : state) {
        int hits = 0;
        for (const glm::vec3& c : scene.centres) {
            QueryResult<EnemyScript*>::Use r(q.GetEnemiesInCircle(c, kRadius));
            hits += r->Entities()->Count();
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(CircleQueryPhysicsOverlap)->Arg(100)->Arg(1000)->Arg(5000);

void CircleQueryBruteForceScan(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    const auto& enemies = scene.world->Enemies();
    // Same reach as the overlap: the enemy's collider (radius 0.5) touching the sphere.
    const float reach = kRadius + 0.5f;
    for (auto _ : state) {
        int hits = 0;
        for (const glm::vec3& c : scene.centres) {
            auto* found = ObjectPoolGroup::Allocate<PooledList<EnemyScript*>>();
            for (int i = 0; i < enemies.Count(); ++i) {
                EnemyScript* e = enemies[i];
                const glm::vec3 d = e->Position() - c;
                if (glm::dot(d, d) <= reach * reach && e->IsAlive()) found->Add(e);
            }
            hits += found->Count();
            ObjectPoolGroup::Release(found);
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(CircleQueryBruteForceScan)->Arg(100)->Arg(1000)->Arg(5000);

constexpr int kGridPoints = 2000;

std::vector<glm::vec2> GridPoints() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-25.0f, 25.0f);  // blobs of a crowded frame
    std::vector<glm::vec2> pts(kGridPoints);
    for (auto& p : pts) p = {u(rng), u(rng)};
    return pts;
}

void Grid2dRadiusSearch(benchmark::State& state) {
    const std::vector<glm::vec2> pts = GridPoints();
    std::vector<int> ids(pts.size());
    Grid2d grid(1.0f);
    for (auto _ : state) {
        grid.Init();
        for (std::size_t i = 0; i < pts.size(); ++i) grid.Add(pts[i], &ids[i]);
        grid.Update();
        int hits = 0;
        for (const glm::vec2& p : pts) {
            PooledList<void*>* found = grid.GetElementsInRadius(p, 1.0f);
            hits += found->Count();
            ObjectPoolGroup::Release(found);
        }
        grid.Destroy();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(Grid2dRadiusSearch);

void Grid2dBruteForceScan(benchmark::State& state) {
    const std::vector<glm::vec2> pts = GridPoints();
    std::vector<int> ids(pts.size());
    for (auto _ : state) {
        int hits = 0;
        for (const glm::vec2& p : pts) {
            auto* found = ObjectPoolGroup::Allocate<PooledList<void*>>();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const glm::vec2 d = pts[i] - p;
                if (1.0f >= d.x * d.x + d.y * d.y) found->Add(&ids[i]);
            }
            hits += found->Count();
            ObjectPoolGroup::Release(found);
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(Grid2dBruteForceScan);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double Ratio(const std::string& base, const std::string& real) const {
        auto b = times.find(base), r = times.find(real);
        return (b != times.end() && r != times.end() && r->second > 0) ? b->second / r->second : 0.0;
    }
    std::map<std::string, double> times;
};

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vesk::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"100", "1000", "5000"})
        std::printf("circle query, %s enemies: brute-force scan / physics overlap CPU time: %.2f\n", n,
                    reporter.Ratio(std::string("CircleQueryBruteForceScan/") + n,
                                   std::string("CircleQueryPhysicsOverlap/") + n));
    std::printf("Grid2d, %d points: brute-force scan / grid search CPU time: %.2f\n", vesk::kGridPoints,
                reporter.Ratio("Grid2dBruteForceScan", "Grid2dRadiusSearch"));
    benchmark::Shutdown();
    return 0;
}
