/*
 * Turns a program's default flags into leading command-line arguments, then has Google Benchmark
 * parse them and run what they select. Defaults are gathered into a global help text before
 * parsing, because the help callback takes no arguments. A default whose environment variable is
 * set is left out, since a flag on the command line would override that variable.
 */
#include "support/bench_main.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace vesk::bench {
namespace {

std::string g_defaultsHelp;

void PrintHelp() {
    benchmark::PrintDefaultHelp();
    if (!g_defaultsHelp.empty())
        std::printf("\nThis program's defaults (flags given above, or their environment variables, win):\n%s",
                    g_defaultsHelp.c_str());
}

/// "--benchmark_min_time=0.5" -> "BENCHMARK_MIN_TIME": the variable Google Benchmark reads for the flag.
std::string EnvironmentName(const std::string& flag) {
    // The flag needs a character other than a dash; with none, the search gives npos and substr
    // throws.
    std::string name = flag.substr(flag.find_first_not_of('-'));
    name = name.substr(0, name.find('='));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

int RunBenchmarks(int argc, char** argv, std::initializer_list<const char*> defaults) {
    std::vector<char*> args;
    args.push_back(argv[0]);
    std::vector<std::string> kept;
    // args points into these strings, so the vector must not reallocate while it fills.
    kept.reserve(defaults.size());
    for (const char* d : defaults) {
        g_defaultsHelp.append("  ").append(d).append("\n");
        if (std::getenv(EnvironmentName(d).c_str()) != nullptr) continue;
        kept.emplace_back(d);
        args.push_back(kept.back().data());
    }
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data(), &PrintHelp);
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    const std::size_t matched = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter that matches nothing is a mistyped name, not a run that measured something.
    return matched > 0 ? 0 : 1;
}

}  // namespace vesk::bench
