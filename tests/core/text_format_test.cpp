/*
 * Checks text formatting through numbered items, both as a returned string and written into the
 * caller's own string, and the colour tags that go with it. Good formats are compared as whole
 * strings, malformed ones by the position named in the exception's message. The reuse test counts
 * allocations once a first frame has run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/string_extensions.h"
#include "core/text_format.h"
#include "platform/base/alloc_counter.h"

namespace vesk {
namespace {

TEST(Format, ItemsAndNumberFormats) {
    struct Case {
        std::string got, want;
    };
    // Rounding works on the stored value: 0.125 is exact in binary and goes up to 0.13, while
    // 9.9995 is stored just below the half and gives 9.999. It comes before grouping, so 999999.96
    // under N1 gains a digit and a second comma.
    const Case cases[] = {
        {Format("Lv.{0} {1:F2}", 3, 1.5f), "Lv.3 1.50"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{{{0}}} }}{{", 7), "{7} }{"},
        {Format("{0} {1} {2}", 0.6f, 0.1, 1e20f), "0.6 0.1 1E+20"},
        {Format("{0} {1} {2}", -0.0f, 1234567.0f, 0.00001), "-0 1234567 1E-05"},
        {Format("{0} {1}", true, std::string("text")), "True text"},
        {Format("{0:F0} {1:F0} {2:F0} {3:F1}", 2.5, -2.5, 0.49999997f, 0.25),
         "3 -3 0 0.3"},  // halves away from 0
        {Format("{0:F2} {1:F2} {2:F3}", 0.125f, 1.005, 9.9995),
         "0.13 1.00 9.999"},  // 1.005 lies below the half
        {Format("{0:F2} {1:f1} {2:F}", 7, 99.96, 2.0), "7.00 100.0 2.00"},
        {Format("{0:N0} {1:N2} {2:N0} {3:N1}", 1234567, -1234.5, 999, 999999.96),
         "1,234,567 -1,234.50 999 1,000,000.0"},
        {Format("{0:P0} {1:P1} {2:P}", 0.5f, 0.125, 1), "50% 12.5% 100.00%"},
        {Format("{0:D3} {1:D3} {2:D}", 7, -7, 12345u), "007 -007 12345"},
        {Format("[{0,5}] [{0,-5}] [{1,2}]", 42, "long"), "[   42] [42   ] [long]"},
        {Format("{0:F2}", "name"), "name"},  // strings ignore a format
        {Format("{0:F1} {1}", 1.0 / 0.0, 0.0 / 0.0), "Infinity NaN"},
        {Format("no items"), "no items"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, MalformedStringsThrowNamingThePosition) {
    struct Case {
        const char* format;
        const char* position;
    };
    // Positions count from 0 and may be one past the end: "ab{0" stops at 4, its length. An item
    // without an argument, "{1}", is reported at its opening brace.
    for (const Case& c :
         {Case{"a}b", "position 1"}, Case{"{", "position 1"}, Case{"{x}", "position 1"},
          Case{"ab{0", "position 4"}, Case{"{0:Q}", "position 3"}, Case{"{0:F2x}", "position 5"},
          Case{"{0:}", "position 3"}, Case{"{1}", "position 0"}, Case{"{0:D}", "position 3"}}) {
        try {
            std::string out;
            // D takes integers only, so this one case needs a fractional argument to fail.
            if (std::string(c.format) == "{0:D}")
                out = Format(c.format, 1.5);
            else
                out = Format(c.format, 1);
            ADD_FAILURE() << c.format << " gave " << out;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.position), std::string::npos)
                << c.format << ": " << e.what();
        }
    }
}

TEST(Format, FormatToReusesTheCallersString) {
    if (!AllocCounter::Active()) GTEST_SKIP() << "allocation counting is off in this build";
    std::string out;
    out.reserve(256);
    auto frame = [&out](int i) {
        out.clear();
        FormatTo(out, "Lv.{0} {1:F2} {2:N0} {3:P1} {4}", i, i * 0.37f, i * 1000.5, i / 200.0, 0.1 * i);
        StringExtensions::AppendColored(out, "ok", {0.2f, 0.4f, 0.6f, 1.0f});
    };
    // The first call runs outside the counted scope, so one-time allocations don't show up in it.
    frame(1);
    AllocScope scope;
    for (int i = 0; i < 100; ++i) frame(i);
    EXPECT_EQ(scope.Delta(), 0u);
}

TEST(StringExtensions, ColourTagsUseClampedRoundedHex) {
    EXPECT_EQ(StringExtensions::AddColor("Fire", {1, 0, 0, 1}), "<color=#FF0000FF>Fire</color>");
    // 0.5 * 255 = 127.5 rounds to 128, hex 80; 2 and -1 clamp to FF and 00; 0.1 * 255 = 25.5
    // rounds to 26, hex 1A.
    EXPECT_EQ(StringExtensions::ColorHexFromColor({0.5f, 2.0f, -1.0f, 0.1f}), "#80FF001A");
}

}  // namespace
}  // namespace vesk
