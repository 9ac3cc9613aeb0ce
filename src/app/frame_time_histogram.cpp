/*
 * Counts frame times in bins of equal width on a logarithmic scale, so that percentiles come from
 * the counts without keeping the samples. Add also tracks the extremes, which bound what
 * Percentile returns.
 */
#include "app/frame_time_histogram.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {
const double kLogLow = std::log(FrameTimeHistogram::kLowestMs);
const double kLogSpan = std::log(FrameTimeHistogram::kHighestMs) - kLogLow;
}  // namespace

int FrameTimeHistogram::BinOf(double ms) {
    // NaN and values below the range land in the first bin, values above it in the last.
    if (!(ms > kLowestMs)) return 0;
    const double f = (std::log(ms) - kLogLow) / kLogSpan * kBinCount;
    if (!(f < kBinCount)) return kBinCount - 1;
    return static_cast<int>(f);
}

double FrameTimeHistogram::BinCentre(int bin) {
    return std::exp(kLogLow + (bin + 0.5) / kBinCount * kLogSpan);
}

void FrameTimeHistogram::Add(double ms) {
    if (std::isnan(ms)) ms = 0;
    ++_bins[static_cast<std::size_t>(BinOf(ms))];
    if (_count == 0 || ms < _min) _min = ms;
    if (_count == 0 || ms > _max) _max = ms;
    ++_count;
}

double FrameTimeHistogram::Percentile(double p) const {
    if (_count == 0) return 0.0;
    // With 4 samples, p 0.5 gives rank 2, the third smallest; the cap keeps p 1.0 at rank 3.
    const std::int64_t rank = std::min(
        _count - 1, static_cast<std::int64_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(_count)));
    std::int64_t seen = 0;
    for (int b = 0; b < kBinCount; ++b) {
        seen += _bins[static_cast<std::size_t>(b)];
        // After a single sample of 16, _min and _max are both 16, so the clamp returns 16 and not
        // the bin's centre.
        if (seen > rank) return std::clamp(BinCentre(b), _min, _max);
    }
    return _max;
}

}  // namespace vesk
