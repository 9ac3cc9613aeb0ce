#pragma once
// The main of every benchmark program. A program may give defaults for Google Benchmark's flags
// (say three repetitions, aggregates only); they go on the command line before the user's own, so
// any flag given there (or through its BENCHMARK_* environment variable) wins.
#include <initializer_list>

namespace vesk::bench {

/// Parses the flags (defaults first), runs the benchmarks they select and shuts the library down.
/// 0 when done, 1 on an unknown argument or when --benchmark_filter matches no benchmark.
int RunBenchmarks(int argc, char** argv, std::initializer_list<const char*> defaults = {});

}  // namespace vesk::bench
