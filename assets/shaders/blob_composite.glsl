// The blob composite: the colour target's blob pixels over the scene within a group's box. The
// blob pixels are already hidden where the scene is in front, so they take the nearest depth:
// a scene drawn after them (render method 2's blit camera) leaves them in place. The target may be
// smaller than the screen and is read filtered: its empty texels are transparent black, so the
// filtered colour is weighted by coverage and divided by it again, which keeps the blob's colour at
// a soft edge instead of darkening it.
#pragma vesk tags RenderType=Blob
#pragma vesk state blend=alpha cull=front ztest=always zwrite=on queue=3000
#include "vesk.inc.glsl"
uniform sampler2D _MainTexture;

#pragma vesk vertex
void main() { gl_Position = vk_MatrixVP * (VkObjectToWorld() * vec4(vk_Position, 1.0)); }

#pragma vesk fragment
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTexture, gl_FragCoord.xy * vk_ScreenParams.zw);
    if (c.a < 0.004) discard;
    gl_FragDepth = 0.0;
    fragColor = vec4(c.rgb / c.a, c.a);
}
