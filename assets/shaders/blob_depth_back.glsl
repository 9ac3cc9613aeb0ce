// Second depth-sphere pass: the spheres' backs (impostor quads, see BlobImpostorVertex). The depth
// is flipped so that the farthest back wins; the distance is clipped by the scene, and texels
// without a visible front are skipped.
#pragma vesk tags RenderType=BlobDepth
#pragma vesk state cull=off
#include "vesk.inc.glsl"
#include "blob.inc.glsl"
uniform sampler2D _DepthTexture;  // depth target 1
uniform vec4 CameraWorldPos;

#pragma vesk vertex
void main() { gl_Position = BlobImpostorVertex(); }

#pragma vesk fragment
void main() {
    vec2 p = BlobAtlasScreenPoint();
    if (!BlobInSource(p)) discard;
    float t0, t1;
    vec3 dir;
    if (!BlobImpostorHit(CameraWorldPos.xyz, t0, t1, dir)) discard;
    vec4 front = texture(_DepthTexture, gl_FragCoord.xy * vk_ScreenParams.zw);
    float f = BlobUnpackDistance(front.rg);
    if (f <= 0.0) discard;
    float scene = BlobUnpackDistance(front.ba);
    float d = t1;
    gl_FragDepth = 1.0 - BlobWindowDepth(CameraWorldPos.xyz + dir * d);
    if (scene > 0.0) d = min(d, scene);
    fragColor = vec4(BlobPackDistance(max(d, f)), front.rg);
}
