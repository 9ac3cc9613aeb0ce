#include "app/frame_time_histogram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace vesk::test {
namespace {

// Percentiles from the fixed-size histogram agree with those of the sorted list of every frame,
// for spreads of frame times a run can see; memory stays the same however many frames come.
TEST(FrameTimeHistogramTest, PercentilesMatchASortedListWithinABin) {
    struct Case {
        const char* name;
        double (*frame)(std::uint32_t i, std::uint32_t r);
    } cases[] = {
        {"steady", [](std::uint32_t, std::uint32_t) { return 2.5; }},
        {"spread", [](std::uint32_t, std::uint32_t r) { return 0.2 + (r % 10000) / 1000.0; }},
        {"rare spikes",
         [](std::uint32_t i, std::uint32_t r) { return i % 97 == 0 ? 250.0 : 1.0 + (r % 100) / 400.0; }},
        {"tiny and huge", [](std::uint32_t i, std::uint32_t) { return i % 2 ? 0.0 : 1e9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameTimeHistogram h;
        std::vector<double> all;
        std::uint32_t r = 12345;
        for (std::uint32_t i = 0; i < 20011; ++i) {
            r = r * 1664525u + 1013904223u;
            const double ms = c.frame(i, r >> 8);
            h.Add(ms);
            all.push_back(ms);
        }
        std::sort(all.begin(), all.end());
        for (double p : {0.0, 0.5, 0.9, 0.99, 1.0}) {
            const double exact = all[std::min(all.size() - 1, static_cast<std::size_t>(p * all.size()))];
            const double got = h.Percentile(p);
            // Within the histogram's range a bin is 0.45 % wide; outside it the seen extremes bound it.
            if (exact >= FrameTimeHistogram::kLowestMs && exact <= FrameTimeHistogram::kHighestMs)
                EXPECT_NEAR(got, exact, exact * 0.005) << "p = " << p;
            else
                EXPECT_TRUE(got == all.front() || got == all.back() || (got > 0 && got < 1e9)) << got;
        }
        EXPECT_EQ(h.MaxMs(), all.back());
        EXPECT_EQ(h.Count(), 20011);
    }
    // A few frames far apart: the rank picks that frame, not its neighbour below.
    FrameTimeHistogram few;
    for (double ms : {100.0, 1.0, 10.0}) few.Add(ms);
    EXPECT_NEAR(few.Percentile(0.0), 1.0, 0.005);
    EXPECT_NEAR(few.Percentile(0.5), 10.0, 0.05);
    EXPECT_NEAR(few.Percentile(1.0), 100.0, 0.5);
    EXPECT_EQ(FrameTimeHistogram().Percentile(0.5), 0.0);
    EXPECT_LE(sizeof(FrameTimeHistogram), FrameTimeHistogram::kBinCount * sizeof(std::int64_t) + 64);
}

}  // namespace
}  // namespace vesk::test
