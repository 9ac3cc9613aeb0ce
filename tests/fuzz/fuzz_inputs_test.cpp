// Every seed input and every input a fuzzer once failed on, through the same checks the fuzzers
// run. A file under regressions/<target>/ is an input that crashed, hung or broke a rule before
// its fix.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz_targets.h"

namespace vesk::fuzz {
namespace {
namespace fs = std::filesystem;

struct CheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<fs::path> InputsOf(const char* kind, const char* target) {
    std::vector<fs::path> files;
    const fs::path dir = fs::path(std::getenv("VESK_FUZZ_INPUTS")) / kind / target;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzInputs : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override {
        SetFailureHandler([](std::string_view what) { throw CheckFailed(std::string(what)); });
    }
    void TearDown() override { SetFailureHandler(nullptr); }

    static void RunAll(const Target& t, const std::vector<fs::path>& files) {
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            try {
                t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            } catch (const std::exception& e) {
                ADD_FAILURE() << f << ": " << e.what();
            }
        }
    }
};

TEST_P(FuzzInputs, SeedsAndPastFailuresPassTheChecks) {
    const Target& t = GetParam();
    const std::vector<fs::path> seeds = InputsOf("corpus", t.name);
    // An empty seed folder would leave the fuzzer starting from nothing and this test passing.
    ASSERT_FALSE(seeds.empty()) << "no seed inputs for " << t.name;
    RunAll(t, seeds);
    RunAll(t, InputsOf("regressions", t.name));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vesk::fuzz
