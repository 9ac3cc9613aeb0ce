// First depth-sphere pass: each sphere of a group (a unit-diameter mesh scaled to the sphere) is
// moved into the group's atlas region and writes its front distance where the scene does not
// hide it, with the scene distance beside it. The nearest front wins the depth test.
#pragma vesk tags RenderType=BlobDepth
#include "vesk.inc.glsl"
#include "blob.inc.glsl"
uniform sampler2D _DepthTexture;  // scene depth
uniform vec4 CameraWorldPos;

#pragma vesk vertex
out vec3 vWorld;
out vec4 vClip;
void main() {
    vec4 w = VkObjectToWorld() * vec4(vk_Position, 1.0);
    vWorld = w.xyz;
    vec4 clip = vk_MatrixVP * w;
    vClip = clip;
    vec2 p = clip.xy / clip.w * 0.5 + 0.5;
    vec2 a = BlobSourceToAtlas(p) * 2.0 - 1.0;
    gl_Position = vec4(a * clip.w, clip.z, clip.w);
}

#pragma vesk fragment
in vec3 vWorld;
in vec4 vClip;
out vec4 fragColor;
void main() {
    vec2 p = vClip.xy / vClip.w * 0.5 + 0.5;
    if (!BlobInSource(p)) discard;
    float scene = BlobUnpackDistance(texture(_DepthTexture, p).rg);
    float d = length(vWorld - CameraWorldPos.xyz);
    if (scene > 0.0 && scene < d) discard;
    fragColor = vec4(BlobPackDistance(d), scene > 0.0 ? BlobPackDistance(scene) : vec2(0.0));
}
