// Flat colour x texture x vertex colour x instance colour, no lighting.
#pragma vesk tags RenderType=Opaque
#pragma vesk keywords TEXTURED
#pragma vesk default _Color 1 1 1 1
#include "vesk.inc.glsl"
uniform vec4 _Color;
#ifdef TEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;  // uv scale (xy) and offset (zw); 0 means none
#endif

#pragma vesk vertex
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = vk_UV;
    vColor = vk_Color * vk_InstanceColor;
    gl_Position = vk_MatrixVP * (VkObjectToWorld() * vec4(vk_Position, 1.0));
}

#pragma vesk fragment
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = _Color * vColor;
#ifdef TEXTURED
    vec2 uv = _MainTex_ST.xy == vec2(0.0) ? vUV : vUV * _MainTex_ST.xy + _MainTex_ST.zw;
    c *= texture(_MainTex, uv);
#endif
    fragColor = c;
}
