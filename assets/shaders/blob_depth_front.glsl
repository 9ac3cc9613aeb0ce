// First depth-sphere pass: each sphere of a group (a unit-diameter mesh scaled to the sphere) is
// moved into the group's atlas region and writes its front distance where the scene does not
// hide it, with the scene distance beside it. The nearest front wins the depth test.
#pragma vesk tags RenderType=BlobDepth
#include "vesk.inc.glsl"
#include "blob.inc.glsl"
uniform sampler2D _DepthTexture;  // scene depth
uniform vec4 CameraWorldPos;

#pragma vesk vertex
void main() { gl_Position = BlobAtlasVertex(); }

#pragma vesk fragment
void main() {
    vec2 p = BlobAtlasScreenPoint();
    if (!BlobInSource(p)) discard;
    float scene = BlobUnpackDistance(texture(_DepthTexture, p).rg);
    float d = length(vWorld - CameraWorldPos.xyz);
    if (scene > 0.0 && scene < d) discard;
    fragColor = vec4(BlobPackDistance(d), scene > 0.0 ? BlobPackDistance(scene) : vec2(0.0));
}
