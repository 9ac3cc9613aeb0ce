// Second depth-sphere pass: the spheres' back faces. The depth is flipped so that the farthest
// back wins; the distance is clipped by the scene, and texels without a visible front are skipped.
#pragma vesk tags RenderType=BlobDepth
#pragma vesk state cull=front
#include "vesk.inc.glsl"
#include "blob.inc.glsl"
uniform sampler2D _DepthTexture;  // depth target 1
uniform vec4 CameraWorldPos;

#pragma vesk vertex
void main() { gl_Position = BlobAtlasVertex(); }

#pragma vesk fragment
void main() {
    vec2 p = BlobAtlasScreenPoint();
    if (!BlobInSource(p)) discard;
    vec4 front = texture(_DepthTexture, gl_FragCoord.xy * vk_ScreenParams.zw);
    float f = BlobUnpackDistance(front.rg);
    if (f <= 0.0) discard;
    float scene = BlobUnpackDistance(front.ba);
    float d = length(vWorld - CameraWorldPos.xyz);
    if (scene > 0.0) d = min(d, scene);
    gl_FragDepth = 1.0 - gl_FragCoord.z;
    fragColor = vec4(BlobPackDistance(max(d, f)), front.rg);
}
