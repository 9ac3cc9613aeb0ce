// Counts and durations on the command line must make sense before a run starts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_options.h"

namespace vesk::test {
namespace {

TEST(OptionLimitsTest, NonPositiveMinutesChaptersAndIntervalsAreRejected) {
    const std::vector<std::vector<const char*>> bad = {
        {"vesk", "--minutes", "0"},
        {"vesk", "--minutes", "-2"},
        {"vesk", "--chapter", "0"},
        {"vesk", "--screenshot-every", "0", "--out", "/tmp/shots"},
    };
    for (const auto& argv : bad) {
        ParseResult r = ParseAppOptions(static_cast<int>(argv.size()), argv.data());
        EXPECT_FALSE(r.options) << argv[1] << " " << argv[2];
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.output.find(argv[1]), std::string::npos) << r.output;
    }
    const char* ok[] = {"vesk", "--minutes", "0.5", "--chapter", "2"};
    ParseResult r = ParseAppOptions(5, ok);
    ASSERT_TRUE(r.options) << r.output;
    EXPECT_EQ(r.options->chapter, 2);
    EXPECT_FALSE(r.options->seedGiven);  // the window run takes its seed from the clock
}

}  // namespace
}  // namespace vesk::test
