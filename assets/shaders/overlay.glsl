// Interface drawing in screen pixels: texture x vertex colour x _Color. ALPHA8 reads a one-channel
// texture (a glyph atlas) as coverage.
#pragma vesk keywords ALPHA8
#pragma vesk state blend=alpha ztest=always zwrite=off cull=off queue=4000
#pragma vesk default _Color 1 1 1 1
#include "vesk.inc.glsl"
uniform sampler2D _MainTex;
uniform vec4 _Color;

#pragma vesk vertex
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = vk_UV;
    vColor = vk_Color;
    gl_Position = vk_MatrixVP * (VkObjectToWorld() * vec4(vk_Position, 1.0));
}

#pragma vesk fragment
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor * _Color;
#ifdef ALPHA8
    c.a *= texture(_MainTex, vUV).r;
#else
    c *= texture(_MainTex, vUV);
#endif
    fragColor = c;
}
