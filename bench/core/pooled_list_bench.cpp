// A per-frame working list: taken from ObjectPoolGroup, filled, filtered, sorted and given back
// (the real path), against a fresh std::vector made each time (the baseline). Both run in every
// iteration, a batch of lists each, timed in thread CPU time; the counters give the time per list
// of each side and their ratio (pooled / vector: below 1, the pooled list is cheaper). With
// repetitions, read the ratio on the _median row.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/object_pool_group.h"
#include "core/pooled_list.h"
#include "support/bench_main.h"
#include "support/cpu_clock.h"

namespace {

constexpr int kItems = 256;
constexpr int kListsPerIteration = 64;  // keeps the clock's own cost small beside the work

int Value(int i) {
    return (i * 7919) % 1009;
}

void PooledList() {
    auto* list = vesk::ObjectPoolGroup::Allocate<vesk::PooledList<int>>();
    for (int i = 0; i < kItems; ++i) list->Add(Value(i));
    vesk::PooledList<int>* even = list->Where([](int v) { return v % 2 == 0; });
    even->Sort([](int a, int b) { return a - b; });
    benchmark::DoNotOptimize((*even)[0]);
    vesk::ObjectPoolGroup::Release(even);
    vesk::ObjectPoolGroup::Release(list);
}

void FreshVector() {
    std::vector<int> list;
    for (int i = 0; i < kItems; ++i) list.push_back(Value(i));
    std::vector<int> even;
    for (int v : list)
        if (v % 2 == 0) even.push_back(v);
    std::sort(even.begin(), even.end());
    benchmark::DoNotOptimize(even[0]);
}

void WorkingList(benchmark::State& state) {
    vesk::bench::PairTimer timer;
    for (auto _ : state) {
        timer.Run(
            [] {
                for (int i = 0; i < kListsPerIteration; ++i) PooledList();
            },
            [] {
                for (int i = 0; i < kListsPerIteration; ++i) FreshVector();
            });
    }
    const double lists = static_cast<double>(state.iterations()) * kListsPerIteration;
    state.counters["pooled_ns"] = 1e9 * timer.Real.Seconds / lists;
    state.counters["vector_ns"] = 1e9 * timer.Baseline.Seconds / lists;
    state.counters["ratio"] = timer.Ratio();
}
BENCHMARK(WorkingList);

}  // namespace

int main(int argc, char** argv) {
    return vesk::bench::RunBenchmarks(
        argc, argv, {"--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"});
}
