// The blob shader: ray-marches the merged surface of the draw's spheres at _Threshold and shades
// it with LightDir into the colour target; pixels with no surface stay transparent. Drawn on the
// group's box (methods 0 and 1) or on world-space region meshes (methods 2 and 3).
#pragma vesk tags RenderType=Blob
#pragma vesk keywords TUNED PARAMETRIC
#pragma vesk state cull=off ztest=always zwrite=off
#pragma vesk default _Threshold 0.4
#include "vesk.inc.glsl"
#include "blob_march.inc.glsl"
uniform sampler2D _LowResDepthTexture;
uniform vec4 _LowResDepthTexture_TexelSize;
uniform vec4 LightDir;
uniform float UseLowRes;
uniform float LowQuality;

#pragma vesk vertex
void main() { gl_Position = BlobWorldVertex(); }

#pragma vesk fragment
void main() {
    vec2 p = gl_FragCoord.xy * vk_ScreenParams.zw;
    if (!BlobInSource(p)) discard;
    float t0, t1;
    if (!BlobBounds(BlobSourceToAtlas(p), vk_ScreenParams.zw, t0, t1)) discard;
    vec3 origin = CameraWorldPos.xyz;
    vec3 dir = normalize(vWorld - origin);
    if (UseLowRes > 0.5) {
        // The low-resolution surface distance starts the march close to the surface; a texel
        // that found none says nothing about this pixel (it may be an edge).
        float low = BlobUnpackDistance(texture(_LowResDepthTexture, p).rg);
        if (low > 0.0) t0 = clamp(low - 2.0 * 0.24 * BlobMinRadius(), t0, t1);
    }
    BlobHit hit = BlobMarch(origin, dir, t0, t1, LowQuality);
    if (BlobShowEvalCount()) {
        fragColor = vec4(BlobEvalCountColor(hit.evals), 1.0);
        return;
    }
    if (!hit.found) discard;
    vec3 pos = origin + dir * hit.t;
    vec3 n;
    vec4 base;
    BlobSurface(pos, n, base);
    vec3 l = -normalize(LightDir.xyz);
    float ndl = max(dot(n, l), 0.0);
    vec3 color = base.rgb * (0.35 + 0.65 * ndl);
    if (LowQuality < 0.5) color += vec3(0.25) * pow(max(dot(reflect(-l, n), -dir), 0.0), 24.0);
    fragColor = vec4(color, 1.0);
}
