// The low-resolution blob pass: the same march into the low-resolution target, which keeps the
// surface's distance (packed) for the blob shader to start its own march near it.
#pragma vesk tags RenderType=Blob
#pragma vesk keywords TUNED PARAMETRIC
#pragma vesk state cull=off ztest=always zwrite=off
#pragma vesk default _Threshold 0.4
#include "vesk.inc.glsl"
#include "blob_march.inc.glsl"

#pragma vesk vertex
void main() { gl_Position = BlobWorldVertex(); }

#pragma vesk fragment
void main() {
    vec2 p = gl_FragCoord.xy * vk_ScreenParams.zw;
    if (!BlobInSource(p)) discard;
    float t0, t1;
    // The depth targets are finer than this one: a texel of them is a fraction of ours.
    if (!BlobBounds(BlobSourceToAtlas(p), vk_ScreenParams.zw * DestRectData.zw / max(SourceRectData.zw, vec2(1e-6)),
                    t0, t1))
        discard;
    vec3 origin = CameraWorldPos.xyz;
    BlobHit hit = BlobMarch(origin, normalize(vWorld - origin), t0, t1, 1.0);
    if (!hit.found) discard;
    fragColor = vec4(BlobPackDistance(hit.t), 0.0, 1.0);
}
