#include "platform/base/deterministic_trig.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

// A fused multiply-add rounds once where a multiply and an add round twice; contracting the
// polynomials below would make the results depend on the target again.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace vesk {
namespace {

/// The bits of 2/pi after the binary point, most significant first; two zero words in front
/// stand for the bits above the point, where the window of an argument below 2^25 starts.
constexpr std::uint32_t kTwoOverPi[] = {
    0x00000000, 0x00000000, 0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
    0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0,
};
constexpr double kHalfPi = 1.5707963267948966;  // 0x1.921fb54442d18p+0
constexpr double kTwoToMinus64 = 1.0 / 18446744073709551616.0;

/// x reduced by the nearest multiple n of pi/2: x = n pi/2 + r with |r| <= pi/4 (in double),
/// and n mod 4. Exact integer reduction for every finite float: x = m 2^e with m below 2^24, and
/// x 2/pi mod 4 is m 2^e times the 96 bits of 2/pi from the first that weighs less than 4 / 2^e.
struct Reduced {
    double r;
    unsigned quadrant;
};

Reduced Reduce(float x) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    // Only called from pi/4 up, so x is a normal number with its leading bit.
    const int biased = static_cast<int>((bits >> 23) & 0xff);
    const std::uint64_t m = (bits & 0x7fffff) | 0x800000u;
    const int e = biased - 150;
    // Bit k of 2/pi (k = 1 is the first after the point) has weight 2^-k; m 2^e 2^-k is a whole
    // multiple of 4 for k <= e - 2, so the window starts at k = e - 1; p is its bit in the table.
    const int p = e - 2 + 64;
    const int word = p / 32;
    const int shift = p % 32;
    auto at = [](int i) { return static_cast<std::uint64_t>(kTwoOverPi[i]); };
    const std::uint64_t hi =
        (at(word) << 32 | at(word + 1)) << shift | (shift ? at(word + 2) >> (32 - shift) : 0);
    const std::uint64_t next =
        shift ? (at(word + 2) << shift | at(word + 3) >> (32 - shift)) & 0xffffffffu : at(word + 2);
    // The window w2 w1 w0 (96 bits) times m; x 2/pi = m w 2^-94, taken mod 2^96.
    const std::uint64_t w2 = hi >> 32, w1 = hi & 0xffffffffu, w0 = next;
    const std::uint64_t a0 = m * w0;
    const std::uint64_t a1 = m * w1 + (a0 >> 32);
    const std::uint64_t a2 = m * w2 + (a1 >> 32);
    const std::uint32_t top = static_cast<std::uint32_t>(a2);  // bits 95..64
    const std::uint64_t low = (a1 & 0xffffffffu) << 32 | (a0 & 0xffffffffu);
    unsigned quadrant = top >> 30;
    // The fraction of a quarter turn, as a 64-bit fixed-point number; past one half it rounds
    // up to the next quadrant and becomes negative.
    const std::uint64_t fraction = static_cast<std::uint64_t>(top & 0x3fffffffu) << 34 | low >> 30;
    if (fraction >> 63) ++quadrant;
    std::int64_t signedFraction;
    std::memcpy(&signedFraction, &fraction, sizeof signedFraction);
    double r = static_cast<double>(signedFraction) * kTwoToMinus64 * kHalfPi;
    if (negative) {
        r = -r;
        quadrant = 0u - quadrant;
    }
    return {r, quadrant & 3u};
}

// Taylor series on |r| <= pi/4, with terms to spare: the first one left out is below 2^-45 of
// the result, so only the final rounding to float decides the last bit.
double SinPoly(double r) {
    const double z = r * r;
    constexpr double s3 = -1.0 / 6.0, s5 = 1.0 / 120.0, s7 = -1.0 / 5040.0, s9 = 1.0 / 362880.0,
                     s11 = -1.0 / 39916800.0, s13 = 1.0 / 6227020800.0;
    if (z == 0.0) return r;  // keeps the sign of a zero
    return r + r * z * (s3 + z * (s5 + z * (s7 + z * (s9 + z * (s11 + z * s13)))));
}

double CosPoly(double r) {
    const double z = r * r;
    constexpr double c2 = -1.0 / 2.0, c4 = 1.0 / 24.0, c6 = -1.0 / 720.0, c8 = 1.0 / 40320.0,
                     c10 = -1.0 / 3628800.0, c12 = 1.0 / 479001600.0, c14 = -1.0 / 87178291200.0;
    return 1.0 + z * (c2 + z * (c4 + z * (c6 + z * (c8 + z * (c10 + z * (c12 + z * c14))))));
}

/// Not a number for infinities and NaNs (with errno EDOM for infinities, as the C library does).
bool NotFinite(float x, float& result) {
    if (std::isfinite(x)) return false;
    if (std::isinf(x)) errno = EDOM;
    result = x - x;
    return true;
}

constexpr float kQuarterPi = 0.785398163f;

}  // namespace

void DeterministicSinCos(float x, float& sine, float& cosine) {
    if (NotFinite(x, sine)) {
        cosine = sine;
        return;
    }
    if (std::fabs(x) < kQuarterPi) {
        sine = static_cast<float>(SinPoly(x));
        cosine = static_cast<float>(CosPoly(x));
        return;
    }
    const Reduced q = Reduce(x);
    const double s = SinPoly(q.r), c = CosPoly(q.r);
    switch (q.quadrant) {
        case 0:
            sine = static_cast<float>(s), cosine = static_cast<float>(c);
            break;
        case 1:
            sine = static_cast<float>(c), cosine = static_cast<float>(-s);
            break;
        case 2:
            sine = static_cast<float>(-s), cosine = static_cast<float>(-c);
            break;
        default:
            sine = static_cast<float>(-c), cosine = static_cast<float>(s);
            break;
    }
}

float DeterministicSin(float x) {
    float s;
    if (NotFinite(x, s)) return s;
    if (std::fabs(x) < kQuarterPi) return static_cast<float>(SinPoly(x));
    const Reduced q = Reduce(x);
    switch (q.quadrant) {
        case 0:
            return static_cast<float>(SinPoly(q.r));
        case 1:
            return static_cast<float>(CosPoly(q.r));
        case 2:
            return static_cast<float>(-SinPoly(q.r));
        default:
            return static_cast<float>(-CosPoly(q.r));
    }
}

float DeterministicCos(float x) {
    float c;
    if (NotFinite(x, c)) return c;
    if (std::fabs(x) < kQuarterPi) return static_cast<float>(CosPoly(x));
    const Reduced q = Reduce(x);
    switch (q.quadrant) {
        case 0:
            return static_cast<float>(CosPoly(q.r));
        case 1:
            return static_cast<float>(-SinPoly(q.r));
        case 2:
            return static_cast<float>(-CosPoly(q.r));
        default:
            return static_cast<float>(SinPoly(q.r));
    }
}

}  // namespace vesk
