// The blob renderer settings on the command line: each value inside its range is taken, each one
// outside is refused naming its flag, and an absent setting leaves the scene's own value.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_options.h"

namespace vesk::test {
namespace {

// Puts the program name in front, so callers list only flags and values: {"--hero", "slime"}
// arrives as three arguments. The vector is taken by value, so the insertion leaves the caller's
// rows alone. No null pointer ends the array; the count is its only bound.
ParseResult Parse(std::vector<const char*> argv) {
    argv.insert(argv.begin(), "vesk");
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(BlobOptionsTest, ValuesOutsideTheirRangeAreRefusedNamingTheFlag) {
    // Each row is a flag, then its value; the loop looks for the first entry in the message, so
    // that order matters. The values 4, 65 and 17 lie one past the upper ends accepted in the next
    // test, and "Blob" is refused although "blob" is taken, so case counts.
    const std::vector<std::vector<const char*>> bad = {
        {"--render-method", "-1"},  {"--render-method", "4"},   {"--render-method", "1.5"},
        {"--render-method", "two"}, {"--blob-option", "Fast"},  {"--blob-option", "tuned"},
        {"--blob-max-areas", "-1"}, {"--blob-max-areas", "65"}, {"--blob-res-scale", "0"},
        {"--blob-res-scale", "17"}, {"--blob-res-scale", "x"},    {"--hero", "Blob"},
        {"--hero", "slime"},
    };
    for (const auto& args : bad) {
        const ParseResult r = Parse(args);
        EXPECT_FALSE(r.options) << args[0] << " " << args[1];
        EXPECT_EQ(r.exitCode, 1) << args[0] << " " << args[1];
        EXPECT_NE(r.output.find(args[0]), std::string::npos) << r.output;
    }
}

TEST(BlobOptionsTest, ValuesAtTheEndsOfTheirRangesAreTaken) {
    struct Case {
        std::vector<const char*> args;
        int method, maxAreas, resScale;
        const char* option;
    };
    // A setting left out of a row is expected as -1, or as an empty string for the option: the
    // third row gives only "NoOpt", so all three numbers stay -1.
    const Case cases[] = {
        {{"--render-method", "0", "--blob-max-areas", "0", "--blob-res-scale", "1"}, 0, 0, 1, ""},
        {{"--render-method", "3", "--blob-max-areas", "64", "--blob-res-scale", "16"}, 3, 64, 16, ""},
        {{"--blob-option", "NoOpt"}, -1, -1, -1, "NoOpt"},
        {{"--blob-option", "Parametric", "--render-method", "2"}, 2, -1, -1, "Parametric"},
    };
    for (const Case& c : cases) {
        const ParseResult r = Parse(c.args);
        // Stops the test here on a refusal, since the lines below read through options.
        ASSERT_TRUE(r.options) << r.output;
        EXPECT_EQ(r.options->renderMethod, c.method) << c.args[0];
        EXPECT_EQ(r.options->blobMaxAreas, c.maxAreas) << c.args[0];
        EXPECT_EQ(r.options->blobResScale, c.resScale) << c.args[0];
        EXPECT_EQ(r.options->blobOption, c.option) << c.args[0];
        EXPECT_FALSE(r.options->blobLowRes);
        EXPECT_FALSE(r.options->blobShadows);
    }
    // Neither switch takes a value, so the second must be read as a flag of its own and not as an
    // argument to the first.
    const ParseResult flags = Parse({"--blob-low-res", "--blob-shadows"});
    ASSERT_TRUE(flags.options) << flags.output;
    EXPECT_TRUE(flags.options->blobLowRes);
    EXPECT_TRUE(flags.options->blobShadows);
    EXPECT_EQ(flags.options->renderMethod, -1);  // the scene's own method
    EXPECT_EQ(flags.options->hero, "model");
    const ParseResult blobHero = Parse({"--hero", "blob"});
    ASSERT_TRUE(blobHero.options) << blobHero.output;
    EXPECT_EQ(blobHero.options->hero, "blob");
}

TEST(BlobOptionsTest, HelpListsEveryBlobSetting) {
    const ParseResult r = Parse({"--help"});
    // The list is kept by hand; a new blob flag is covered only once it is added here.
    for (const char* flag : {"--render-method", "--blob-option", "--blob-max-areas", "--blob-res-scale",
                             "--blob-low-res", "--blob-shadows", "--hero"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace vesk::test
