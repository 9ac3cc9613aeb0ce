#pragma once
// Frame times for the run summary's percentiles in a fixed amount of memory, however long the
// run: a histogram of logarithmic bins from 1 microsecond to 100 seconds, about 0.5 % wide each,
// plus the exact largest value. Adding a frame never allocates, and the same frame times give the
// same percentiles.
#include <array>
#include <cstdint>

namespace vesk {

class FrameTimeHistogram {
public:
    static constexpr int kBinCount = 4096;
    static constexpr double kLowestMs = 0.001;
    static constexpr double kHighestMs = 100000.0;

    void Add(double ms);
    std::int64_t Count() const { return _count; }
    double MaxMs() const { return _count ? _max : 0.0; }
    /// The frame time at rank floor(p × count) of the sorted frames (as a sorted list would give
    /// it), to within a bin's width and never outside the smallest and largest frame seen; 0 with
    /// no frames.
    double Percentile(double p) const;

private:
    static int BinOf(double ms);
    static double BinCentre(int bin);

    std::array<std::int64_t, kBinCount> _bins{};
    std::int64_t _count = 0;
    double _min = 0;
    double _max = 0;
};

}  // namespace vesk
