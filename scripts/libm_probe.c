/* Hashes the results of the libm functions over a fixed set of pseudo-random arguments, one line
 * per function. glibc picks FMA/AVX2 or SSE2 versions of many of them by the CPU at run time, so
 * the same binary run on two CPU models prints different hashes where those versions round
 * differently. scripts/replay-cross runs it natively and under each emulated model to show that
 * the model really changes libm (a double function differs) and to list any float function the
 * game's simulation calls that differs (those would make replays machine-dependent). */
#define _GNU_SOURCE /* sincosf */
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#define COUNT 3000000

static uint64_t state = 88172645463325252ull;

static uint64_t Next(void) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

/* In [lo, hi). */
static double Uniform(double lo, double hi) { return lo + (hi - lo) * ((double)(Next() >> 11) / 9007199254740992.0); }

static uint64_t Mix(uint64_t h, const void* p, size_t n) {
    const unsigned char* c = p;
    for (size_t i = 0; i < n; ++i) {
        h ^= c[i];
        h *= 1099511628211ull;
    }
    return h;
}

enum Kind { D1, D2, F1, F2, FSINCOS };

struct Probe {
    const char* name;
    enum Kind kind;
    double lo, hi;
    double (*d1)(double);
    double (*d2)(double, double);
    float (*f1)(float);
    float (*f2)(float, float);
};

int main(void) {
    /* The double ones show whether the model changes libm at all; the float ones are the ones
       the game and Bullet import. */
    const struct Probe probes[] = {
        {"sin", D1, -100, 100, sin, 0, 0, 0},
        {"cos", D1, -100, 100, cos, 0, 0, 0},
        {"exp", D1, -50, 50, exp, 0, 0, 0},
        {"log", D1, 1e-6, 1e6, log, 0, 0, 0},
        {"pow", D2, 1e-3, 50, 0, pow, 0, 0},
        {"atan2", D2, -10, 10, 0, atan2, 0, 0},
        {"sinf", F1, -100, 100, 0, 0, sinf, 0},
        {"cosf", F1, -100, 100, 0, 0, cosf, 0},
        {"sincosf", FSINCOS, -100, 100, 0, 0, 0, 0},
        {"tanf", F1, -10, 10, 0, 0, tanf, 0},
        {"asinf", F1, -1, 1, 0, 0, asinf, 0},
        {"acosf", F1, -1, 1, 0, 0, acosf, 0},
        {"expf", F1, -50, 50, 0, 0, expf, 0},
        {"logf", F1, 1e-6, 1e6, 0, 0, logf, 0},
        {"cbrtf", F1, -1e4, 1e4, 0, 0, cbrtf, 0},
        {"powf", F2, 1e-3, 50, 0, 0, 0, powf},
        {"atan2f", F2, -10, 10, 0, 0, 0, atan2f},
        {"hypotf", F2, -1e3, 1e3, 0, 0, 0, hypotf},
    };
    for (size_t p = 0; p < sizeof probes / sizeof probes[0]; ++p) {
        const struct Probe* q = &probes[p];
        uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < COUNT; ++i) {
            const double x = Uniform(q->lo, q->hi);
            /* The second argument: an exponent for pow, a coordinate for atan2 and hypot. */
            const double y = q->d2 == pow || q->f2 == powf ? Uniform(-6, 6) : Uniform(q->lo, q->hi);
            if (q->kind == D1) {
                const double r = q->d1(x);
                h = Mix(h, &r, sizeof r);
            } else if (q->kind == D2) {
                const double r = q->d2(x, y);
                h = Mix(h, &r, sizeof r);
            } else if (q->kind == F1) {
                const float r = q->f1((float)x);
                h = Mix(h, &r, sizeof r);
            } else if (q->kind == F2) {
                const float r = q->f2((float)x, (float)y);
                h = Mix(h, &r, sizeof r);
            } else {
                float s, c;
                sincosf((float)x, &s, &c);
                h = Mix(h, &s, sizeof s);
                h = Mix(h, &c, sizeof c);
            }
        }
        printf("%s %016llx\n", q->name, (unsigned long long)h);
    }
    return 0;
}
