// Replaces the C library's sinf, cosf and sincosf in the game's executables by the deterministic
// versions, so that the simulation, glm and Bullet (whose shared libraries bind to the
// executable's definitions) compute the same bits on every x86-64 CPU and a recorded run replays
// on any machine. Only glibc chooses these functions by the CPU at run time; elsewhere the
// library's own stay. Linked as an object into each executable (a static library member would
// not be pulled in ahead of libm).
#include <cmath>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__) && defined(__x86_64__)
#include "platform/base/deterministic_trig.h"

extern "C" {
float sinf(float x) noexcept {
    return vesk::DeterministicSin(x);
}
float cosf(float x) noexcept {
    return vesk::DeterministicCos(x);
}
void sincosf(float x, float* sine, float* cosine) noexcept {
    vesk::DeterministicSinCos(x, *sine, *cosine);
}
}
#endif
