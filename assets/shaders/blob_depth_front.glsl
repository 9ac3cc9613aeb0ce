// First depth-sphere pass: each sphere of a group (an impostor quad, see BlobImpostorVertex) is
// moved into the group's atlas region and writes its front distance where the scene does not
// hide it, with the scene distance beside it. The nearest front wins the depth test.
#pragma vesk tags RenderType=BlobDepth
#pragma vesk state cull=off
#include "vesk.inc.glsl"
#include "blob.inc.glsl"
uniform sampler2D _DepthTexture;  // scene depth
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
    float d = max(t0, 0.0);
    float scene = BlobUnpackDistance(texture(_DepthTexture, p).rg);
    if (scene > 0.0 && scene < d) discard;
    gl_FragDepth = BlobWindowDepth(CameraWorldPos.xyz + dir * d);
    fragColor = vec4(BlobPackDistance(d), scene > 0.0 ? BlobPackDistance(scene) : vec2(0.0));
}
