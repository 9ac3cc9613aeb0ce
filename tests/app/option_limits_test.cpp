// Counts and durations on the command line must make sense before a run starts.
#include <optional>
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
        {"vesk", "--chapter", "-1"},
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

// Chapter numbers are checked against the content once it is loaded; the message names the
// chapters it has.
TEST(OptionLimitsTest, AChapterOutsideTheContentNamesTheChaptersThereAre) {
    struct Case {
        const char* typed;  // nullptr: --chapter not given
        int chapter;        // as parsed (or from a recording)
        int count;
        const char* says;  // nullptr: accepted
    } cases[] = {
        {"1", 1, 3, nullptr},
        {"3", 3, 3, nullptr},
        {nullptr, 0, 3, nullptr},  // the saved progress
        {"0", 0, 3, "--chapter: 0 is not a chapter; the content has chapters 1 to 3"},
        {"4", 4, 3, "--chapter: 4 is not a chapter; the content has chapters 1 to 3"},
        {"99999999999", -1, 3, "--chapter: 99999999999 is not a chapter; the content has chapters 1 to 3"},
        {"2", 2, 1, "--chapter: 2 is not a chapter; the content has only chapter 1"},
        {"1", 1, 0, "--chapter: 1 is not a chapter; the content has no chapters"},
        {nullptr, 5, 3, "--chapter: 5 is not a chapter; the content has chapters 1 to 3"},  // a recording's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(not given)");
        AppOptions o;
        o.chapter = c.chapter;
        if (c.typed) o.chapterText = c.typed;
        const std::optional<std::string> error = ChapterRangeError(o, c.count);
        if (!c.says)
            EXPECT_FALSE(error) << *error;
        else
            EXPECT_EQ(error.value_or("(accepted)"), c.says);
    }
    const char* argv[] = {"vesk", "--chapter", "0"};
    ParseResult r = ParseAppOptions(3, argv);
    ASSERT_TRUE(r.options) << r.output;
    EXPECT_EQ(r.options->chapterText, "0");
}

}  // namespace
}  // namespace vesk::test
