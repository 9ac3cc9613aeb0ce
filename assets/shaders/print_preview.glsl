// The print preview's object: lit like "lit", drawn only up to the world height _WSHeight (the
// layer the print head has reached).
#pragma vesk tags RenderType=Opaque
#pragma vesk default _Color 1 1 1 1
#pragma vesk default _WSHeight 100000
#include "lit_surface.inc.glsl"
uniform vec4 _Color;
uniform float _WSHeight;

#pragma vesk vertex
void main() {
    VkLitVertex(vk_Position, vk_Normal);
}

#pragma vesk fragment
void main() {
    if (vWorld.y > _WSHeight) discard;
#ifdef SHADOW_CASTER
    fragColor = vec4(1.0);
#else
    vec4 albedo = _Color * vColor;
    fragColor = vec4(albedo.rgb * VkLambert(vNormal, vWorld), albedo.a);
#endif
}
