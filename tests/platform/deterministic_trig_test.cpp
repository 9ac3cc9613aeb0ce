// The CPU-independent sine and cosine: within one unit in the last place of the exact value
// (long double reference) at every magnitude a float can have, consistent between the one- and
// two-result forms, and the C library's answers for the special values.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "platform/base/deterministic_trig.h"

namespace vesk {
namespace {

/// Distance in units in the last place, counting across zero.
std::int64_t Ulps(float a, float b) {
    auto ordered = [](float f) {
        std::int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()) - i
                     : static_cast<std::int64_t>(i);
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Random floats of every exponent in each band, and the floats nearest multiples of pi/2 (where
// the reduction cancels most), against sinl/cosl rounded to float.
TEST(DeterministicTrigTest, WithinOneUlpAtEveryMagnitude) {
    struct Band {
        const char* name;
        int minExponent, maxExponent;  // of 2
    };
    const Band bands[] = {
        {"tiny", -126, -12},       {"below pi/4", -12, 0}, {"a few turns", 0, 8},
        {"game distances", 8, 20}, {"large", 20, 64},      {"huge", 64, 127},
    };
    std::mt19937_64 rng(7);
    for (const Band& b : bands) {
        std::uniform_int_distribution<int> exponent(b.minExponent, b.maxExponent - 1);
        std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
        std::int64_t worst = 0;
        float worstAt = 0;
        for (int i = 0; i < 200000; ++i) {
            float x = std::ldexp(mantissa(rng), exponent(rng));
            if (i & 1) x = -x;
            for (const auto& [mine, exact] : {std::pair{DeterministicSin(x), static_cast<float>(sinl(x))},
                                              std::pair{DeterministicCos(x), static_cast<float>(cosl(x))}}) {
                const std::int64_t u = Ulps(mine, exact);
                if (u > worst) worst = u, worstAt = x;
            }
        }
        EXPECT_LE(worst, 1) << b.name << ": " << worst << " ulps at x = " << worstAt;
    }
    // Multiples of pi/2 (k up to 2^20) rounded to float, and their neighbours.
    std::int64_t worst = 0;
    float worstAt = 0;
    for (long k = 1; k < (1L << 20); k += 7) {
        const float near =
            static_cast<float>(static_cast<long double>(k) * 1.57079632679489661923132169163975144L);
        for (float x : {near, std::nextafter(near, 0.0f), std::nextafter(near, 1e30f)}) {
            const std::int64_t u = std::max(Ulps(DeterministicSin(x), static_cast<float>(sinl(x))),
                                            Ulps(DeterministicCos(x), static_cast<float>(cosl(x))));
            if (u > worst) worst = u, worstAt = x;
        }
    }
    EXPECT_LE(worst, 1) << "near multiples of pi/2: " << worst << " ulps at x = " << worstAt;
}

TEST(DeterministicTrigTest, SinCosAndSymmetry) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> turns(-2000.0f, 2000.0f);
    for (int i = 0; i < 100000; ++i) {
        const float x = turns(rng);
        float s, c;
        DeterministicSinCos(x, s, c);
        ASSERT_TRUE(SameBits(s, DeterministicSin(x))) << x;
        ASSERT_TRUE(SameBits(c, DeterministicCos(x))) << x;
        ASSERT_TRUE(SameBits(DeterministicSin(-x), -s)) << x;
        ASSERT_TRUE(SameBits(DeterministicCos(-x), c)) << x;
    }
    // Exact values the game relies on: a quarter turn's cosine is tiny, not a large error.
    EXPECT_EQ(DeterministicCos(0.0f), 1.0f);
    EXPECT_NEAR(DeterministicCos(1.5707964f), -4.371139e-08f, 1e-14f);
    EXPECT_NEAR(DeterministicSin(3.1415927f), -8.742278e-08f, 1e-14f);
    EXPECT_EQ(DeterministicSin(1.5707964f), 1.0f);
}

TEST(DeterministicTrigTest, SpecialValuesAsTheCLibraryGivesThem) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero keeps its sign in the sine; tiny arguments are their own sine.
    EXPECT_TRUE(SameBits(DeterministicSin(-0.0f), -0.0f));
    EXPECT_TRUE(SameBits(DeterministicSin(0.0f), 0.0f));
    EXPECT_EQ(DeterministicCos(-0.0f), 1.0f);
    const float denormal = std::numeric_limits<float>::denorm_min();
    EXPECT_TRUE(SameBits(DeterministicSin(denormal), denormal));
    EXPECT_TRUE(SameBits(DeterministicSin(-1e-30f), -1e-30f));
    EXPECT_EQ(DeterministicCos(1e-30f), 1.0f);
    for (float x : {inf, -inf}) {
        errno = 0;
        EXPECT_TRUE(std::isnan(DeterministicSin(x)));
        EXPECT_EQ(errno, EDOM);
        errno = 0;
        float s = 0, c = 0;
        DeterministicSinCos(x, s, c);
        EXPECT_TRUE(std::isnan(s) && std::isnan(c));
        EXPECT_EQ(errno, EDOM);
    }
    errno = 0;
    EXPECT_TRUE(std::isnan(DeterministicCos(nan)));
    EXPECT_EQ(errno, 0) << "a NaN argument is no domain error";
    const float largest = std::numeric_limits<float>::max();
    EXPECT_LE(Ulps(DeterministicSin(largest), static_cast<float>(sinl(largest))), 1);
    EXPECT_LE(Ulps(DeterministicCos(-largest), static_cast<float>(cosl(-largest))), 1);
}

}  // namespace
}  // namespace vesk
