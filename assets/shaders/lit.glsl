// Diffuse-lit surfaces with the scene light's shadows: colour x texture x vertex colour x instance
// colour.
#pragma vesk tags RenderType=Opaque
#pragma vesk keywords TEXTURED
#pragma vesk default _Color 1 1 1 1
#include "vesk.inc.glsl"
uniform vec4 _Color;
#ifdef TEXTURED
uniform sampler2D _MainTex;
#endif

#pragma vesk vertex
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    mat4 m = VkObjectToWorld();
    vec4 w = m * vec4(vk_Position, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(m) * vk_Normal;
    vUV = vk_UV;
    vColor = vk_Color * vk_InstanceColor;
    gl_Position = vk_MatrixVP * w;
}

#pragma vesk fragment
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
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
