#pragma once
// A small seedable generator whose sequences are the same on every compiler and standard library
// (the standard distributions are not), so that headless runs repeat exactly.
#include <cstdint>

#include <glm/vec2.hpp>

namespace vesk {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    /// Uniform in [0, 1).
    float Value();
    /// Uniform in [min, max) for floats; Range(a, a) is a.
    float Range(float min, float max);
    /// Uniform integer in [min, max) (max exclusive); returns min when max <= min.
    int Range(int min, int max);
    /// Uniform point inside the unit circle (rejection sampling).
    glm::vec2 InsideUnitCircle();
    /// Uniform angle direction on the unit circle.
    glm::vec2 OnUnitCircle();

    std::uint64_t State() const { return _s; }

    /// The engine's generator, seeded by the host from --seed.
    static Random& Engine();

private:
    std::uint64_t _s = 0;
};

}  // namespace vesk
