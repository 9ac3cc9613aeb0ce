/*
 * Expands one 64-bit state into repeatable numbers. Every draw goes through NextU32 and advances
 * that state, so adding or dropping a draw shifts all values after it.
 */
#include "platform/base/random.h"

#include <cmath>

namespace vesk {

void Random::Seed(std::uint64_t seed) {
    // splitmix64 scramble so that small seeds give unrelated streams
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    _s = z ^ (z >> 31);
    // Zero must be avoided: the shifts and xors would map it to itself and the output would stay
    // zero.
    if (_s == 0) _s = 0x2545F4914F6CDD1Dull;
}

std::uint32_t Random::NextU32() {
    // xorshift64*
    _s ^= _s >> 12;
    _s ^= _s << 25;
    _s ^= _s >> 27;
    return static_cast<std::uint32_t>((_s * 0x2545F4914F6CDD1Dull) >> 32);
}

// Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216,
// still below 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Scales by multiply and shift instead of a remainder: for Range(0, 10), a draw of 0x80000000
    // gives 5.
    return min + static_cast<int>((static_cast<std::uint64_t>(NextU32()) * span) >> 32);
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f);
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

glm::vec2 Random::OnUnitCircle() {
    float a = Value() * 6.28318530718f;
    return {std::cos(a), std::sin(a)};
}

Random& Random::Engine() {
    static Random r(1);
    return r;
}

}  // namespace vesk
