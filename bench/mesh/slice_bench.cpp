// Slicing a welded 200 000-triangle torus into 100 layers of loops, against a plain pass that
// only intersects every triangle with every layer plane (no points kept, no linking, no loop
// labelling), interleaved within each iteration and timed in thread CPU time. The counters give
// each side's time and their ratio (take the median over --benchmark_repetitions): (ratio - 1) is
// the cost of building the loops on top of finding the cuts.
#include <time.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include <benchmark/benchmark.h>

#include "mesh/mesh_slice_extractor.h"
#include "mesh/slicer_shapes.h"
#include "mesh/triangular_mesh.h"

namespace vesk {
namespace {

constexpr int kLayers = 100;

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct BigTorus {
    BigTorus() {
        MeshData d;
        SlicerShapes::Torus(d, 1.0f, 0.35f, 500, 200);  // 500 x 200 quads: 200 000 triangles
        mesh = TriangularMesh(d.vertices, d.indices);
        mesh.MergeEdges();
        // 100 layers between the lowest and highest vertex, 0.001 in from each.
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (const Vertex* v : mesh.Vertices) {
            lo = std::min(lo, v->Pos.y);
            hi = std::max(hi, v->Pos.y);
        }
        layerHeight = (hi - lo - 0.002f) / (kLayers - 0.5f);
        lowest = lo + 0.001f;
    }
    TriangularMesh mesh;
    float layerHeight = 0;
    float lowest = 0;
};

/// The baseline: world corners once, then every triangle against every plane, counting the cut
/// edges and summing the cut points so nothing is optimised away.
float PlainIntersections(const TriangularMesh& mesh, const MeshSliceExtractor::Placement& placement,
                         float lowest, float step) {
    std::vector<std::array<glm::vec3, 3>> corners(mesh.Triangles.size());
    for (std::size_t t = 0; t < mesh.Triangles.size(); ++t)
        for (std::size_t i = 0; i < 3; ++i)
            corners[t][i] = mesh.Triangles[t]->Vertices[i]->GetTransformedPos(placement.LocalToWorld);
    float sum = 0;
    for (int layer = 0; layer < kLayers; ++layer) {
        const float h = lowest + static_cast<float>(layer) * step;
        for (const auto& c : corners)
            for (std::size_t i = 0; i < 3; ++i) {
                const glm::vec3& a = c[i];
                const glm::vec3& b = c[(i + 1) % 3];
                if ((a.y < h) == (b.y < h)) continue;
                const glm::vec3 p = a + (b - a) * ((h - a.y) / (b.y - a.y));
                sum += p.x + p.z;
            }
    }
    return sum;
}

void SliceIntoLoopsVsPlainIntersection(benchmark::State& state) {
    static BigTorus torus;
    const MeshSliceExtractor::Placement placement;
    double cut = 0, plain = 0;
    std::size_t loops = 0, layers = 0;
    for (auto _ : state) {
        double t0 = CpuSeconds();
        std::vector<SliceData> slices = MeshSliceExtractor::Cut(torus.mesh, placement, torus.layerHeight);
        cut += CpuSeconds() - t0;
        layers = slices.size();
        loops = 0;
        for (const SliceData& s : slices) loops += s.LineSegmentMapping.size();
        t0 = CpuSeconds();
        benchmark::DoNotOptimize(PlainIntersections(torus.mesh, placement, torus.lowest, torus.layerHeight));
        plain += CpuSeconds() - t0;
    }
    if (layers != kLayers || loops != 2 * kLayers)
        state.SkipWithError("the torus did not cut into 100 layers of 2 loops");
    const double n = static_cast<double>(state.iterations());
    state.counters["triangles"] = static_cast<double>(torus.mesh.Triangles.size());
    state.counters["layers"] = static_cast<double>(layers);
    state.counters["cut_ms"] = 1000.0 * cut / n;
    state.counters["plain_ms"] = 1000.0 * plain / n;
    state.counters["ratio"] = cut / plain;
}
BENCHMARK(SliceIntoLoopsVsPlainIntersection)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();
