// The ray-march of the blob shaders: find where the spheres' merged field reaches _Threshold
// along the camera ray, between the front and back sphere distances read from the depth targets.
//
// What the parameters mean here (lengths are in units of the smallest sphere radius of the draw):
//   InitialStep       the first step past the front distance. The threshold surface lies inside
//                     the spheres, so the first sample may skip the thin shell where the field is
//                     still low; a first sample already inside is bracketed back to the front.
//   RayCastStep       the step of the march between the bounds.
//   SmallestInterval  the bisection that follows a crossing stops when its bracket is shorter
//                     than SmallestInterval x RayCastStep.
//   ShowEvalCount     1: the pixel shows how many field evaluations it took (blue few, red many,
//                     64 or more white) instead of the shaded surface, over the whole marched area.
//   LowQuality        1: fewer bisection steps and no highlight.
// TUNED fixes these at their tuned values (0.325, 0.24, 0.309; no evaluation view) so the loops
// have constant bounds; PARAMETRIC reads them from the material; with neither keyword the march
// takes small fixed steps (0.05) and a long bisection, the slow reference.
#define BLOB_FIELD 1
#include "blob.inc.glsl"

uniform sampler2D _DepthTexture;       // depth target 2: back distances
uniform sampler2D _SceneDepthTexture;  // depth target 1: front and scene distances
uniform vec4 CameraWorldPos;
#ifdef PARAMETRIC
uniform float ShowEvalCount;
uniform float InitialStep;
uniform float SmallestInterval;
uniform float RayCastStep;
#endif

struct BlobHit {
    bool found;
    float t;
    int evals;
};

// The bounds at atlas point a: the nearest front and the farthest back over a 2 x 2 texel
// footprint (the atlas holds a group at reduced size), clipped by the scene. False without a front.
bool BlobBounds(vec2 a, vec2 texel, out float t0, out float t1) {
    t0 = 1e9;
    t1 = 0.0;
    float scene = 0.0;
    for (int k = 0; k < 4; ++k) {
        vec2 o = vec2(float(k & 1) - 0.5, float(k >> 1) - 0.5) * texel;
        vec4 f = texture(_SceneDepthTexture, a + o);
        float front = BlobUnpackDistance(f.rg);
        if (front <= 0.0) continue;
        t0 = min(t0, front);
        float s = BlobUnpackDistance(f.ba);
        if (s > 0.0) scene = max(scene, s);
        t1 = max(t1, BlobUnpackDistance(texture(_DepthTexture, a + o).rg));
    }
    if (t0 > 1e8) return false;
    t1 = max(t1, t0);
    if (scene > 0.0) t1 = min(t1, scene);
    return t1 >= t0;
}

BlobHit BlobMarch(vec3 origin, vec3 dir, float t0, float t1, float lowQuality) {
#if defined(TUNED)
    const float initialStep = 0.325;
    const float rayStep = 0.24;
    const float smallest = 0.309;
#elif defined(PARAMETRIC)
    float initialStep = InitialStep;
    float rayStep = max(RayCastStep, 0.01);
    float smallest = max(SmallestInterval, 0.001);
#else
    const float initialStep = 0.0;
    const float rayStep = 0.05;
    const float smallest = 0.02;
#endif
    float r = BlobMinRadius();
    float step = rayStep * r;
    BlobHit hit = BlobHit(false, t1, 0);
    float prev = t0;
    float t = min(t0 + initialStep * r, t1);
    // A march through the whole sphere bound never needs more steps than this.
    for (int i = 0; i < 256; ++i) {
        float f = BlobField(origin + dir * t);
        hit.evals++;
        if (f >= _Threshold) {
            hit.found = true;
            break;
        }
        if (t >= t1) break;
        prev = t;
        t = min(t + step, t1);
    }
    if (!hit.found) return hit;
    float a = prev, b = t;
    int maxIter = lowQuality > 0.5 ? 4 : 10;
    for (int i = 0; i < 16; ++i) {
        if (i >= maxIter || b - a <= smallest * step) break;
        float m = 0.5 * (a + b);
        hit.evals++;
        if (BlobField(origin + dir * m) >= _Threshold)
            b = m;
        else
            a = m;
    }
    hit.t = b;
    return hit;
}

vec3 BlobEvalCountColor(int evals) {
    float x = clamp(float(evals) / 64.0, 0.0, 1.0);
    return x >= 1.0 ? vec3(1.0) : mix(vec3(0.0, 0.2, 1.0), vec3(1.0, 0.1, 0.0), x);
}

bool BlobShowEvalCount() {
#ifdef PARAMETRIC
    return ShowEvalCount > 0.5;
#else
    return false;
#endif
}
