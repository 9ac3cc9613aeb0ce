// Hashes the game's own sine and cosine over 20 million float bit patterns (every exponent,
// infinities and NaNs among them). scripts/replay-cross runs it natively and under each emulated
// CPU model: the hashes must agree, where the C library's sinf/cosf do not.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/base/deterministic_trig.h"

int main() {
    std::uint64_t h = 1469598103934665603ull, s = 88172645463325252ull;
    for (int i = 0; i < 20000000; ++i) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        const std::uint32_t b = static_cast<std::uint32_t>(s >> 32);
        float x;
        std::memcpy(&x, &b, sizeof x);
        float sine, cosine;
        vesk::DeterministicSinCos(x, sine, cosine);
        std::uint32_t u, v;
        std::memcpy(&u, &sine, sizeof u);
        std::memcpy(&v, &cosine, sizeof v);
        h = (h ^ u) * 1099511628211ull;
        h = (h ^ v) * 1099511628211ull;
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(h));
}
