// A per-frame working list: taken from ObjectPoolGroup, filled, filtered, sorted and given back
// (the real path), against a fresh std::vector made each time (the baseline). Prints the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/object_pool_group.h"
#include "core/pooled_list.h"

namespace {

constexpr int kItems = 256;

int Value(int i) {
    return (i * 7919) % 1009;
}

void PooledWorkingList(benchmark::State& state) {
    for (auto _ : state) {
        auto* list = vesk::ObjectPoolGroup::Allocate<vesk::PooledList<int>>();
        for (int i = 0; i < kItems; ++i) list->Add(Value(i));
        vesk::PooledList<int>* even = list->Where([](int v) { return v % 2 == 0; });
        even->Sort([](int a, int b) { return a - b; });
        benchmark::DoNotOptimize((*even)[0]);
        vesk::ObjectPoolGroup::Release(even);
        vesk::ObjectPoolGroup::Release(list);
    }
}
BENCHMARK(PooledWorkingList);

void FreshVectorBaseline(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<int> list;
        for (int i = 0; i < kItems; ++i) list.push_back(Value(i));
        std::vector<int> even;
        for (int v : list)
            if (v % 2 == 0) even.push_back(v);
        std::sort(even.begin(), even.end());
        benchmark::DoNotOptimize(even[0]);
    }
}
BENCHMARK(FreshVectorBaseline);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto real = reporter.times.find("PooledWorkingList");
    const auto base = reporter.times.find("FreshVectorBaseline");
    if (real != reporter.times.end() && base != reporter.times.end() && real->second > 0)
        std::printf("fresh vector / pooled list time ratio: %.2f\n", base->second / real->second);
    benchmark::Shutdown();
    return 0;
}
