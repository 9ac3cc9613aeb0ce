// Diffuse-lit surfaces with the scene light's shadows: colour x texture x vertex colour x instance
// colour.
#pragma vesk tags RenderType=Opaque
#pragma vesk keywords TEXTURED
#pragma vesk default _Color 1 1 1 1
#include "lit_surface.inc.glsl"
uniform vec4 _Color;
#ifdef TEXTURED
uniform sampler2D _MainTex;
#endif

#pragma vesk vertex
out vec2 vUV;
void main() {
    VkLitVertex(vk_Position, vk_Normal);
    vUV = vk_UV;
}

#pragma vesk fragment
in vec2 vUV;
void main() {
#ifdef SHADOW_CASTER
    fragColor = vec4(1.0);
#else
    vec4 albedo = _Color * vColor;
#ifdef TEXTURED
    albedo *= texture(_MainTex, vUV);
#endif
    fragColor = vec4(albedo.rgb * VkLambert(vNormal, vWorld), albedo.a);
#endif
}
