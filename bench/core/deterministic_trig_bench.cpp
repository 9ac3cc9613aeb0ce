// The game's CPU-independent sine and cosine (the real path, which replaces the C library's in
// the game binary) against the C library's sinf/cosf (the baseline; this program does not link
// the replacement), over the angles a frame computes: a few turns either way, and a spread of
// larger ones. The ratio counter is deterministic / C library.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/base/deterministic_trig.h"
#include "support/bench_main.h"
#include "support/cpu_clock.h"

namespace {

constexpr int kAngles = 4096;

std::vector<float> Angles(float range) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> angle(-range, range);
    std::vector<float> out(kAngles);
    for (float& a : out) a = angle(rng);
    return out;
}

void SineAndCosine(benchmark::State& state) {
    const std::vector<float> angles = Angles(static_cast<float>(state.range(0)));
    vesk::bench::PairTimer timer;
    for (auto _ : state) {
        timer.Run(
            [&] {
                float sum = 0;
                for (float a : angles) {
                    float s, c;
                    vesk::DeterministicSinCos(a, s, c);
                    sum += s + c;
                }
                benchmark::DoNotOptimize(sum);
            },
            [&] {
                float sum = 0;
                for (float a : angles) sum += std::sin(a) + std::cos(a);
                benchmark::DoNotOptimize(sum);
            });
    }
    const double calls = static_cast<double>(state.iterations()) * kAngles;
    state.counters["deterministic_ns"] = 1e9 * timer.Real.Seconds / calls;
    state.counters["libc_ns"] = 1e9 * timer.Baseline.Seconds / calls;
    state.counters["ratio"] = timer.Ratio();
}
BENCHMARK(SineAndCosine)->Arg(10)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
    return vesk::bench::RunBenchmarks(
        argc, argv, {"--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"});
}
