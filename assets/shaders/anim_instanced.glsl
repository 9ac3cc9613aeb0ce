// Enemies played from baked animation: each vertex follows its bones' matrices read from the
// animation texture at the instance's frames (instance data: frame a, frame b, weight of b), lit
// like "lit". Drawn instanced; the same skinning runs in the shadow pass.
#pragma vesk tags RenderType=Opaque
#pragma vesk default _Color 1 1 1 1
#include "lit_surface.inc.glsl"
uniform vec4 _Color;
uniform sampler2D _AnimTex;  // RGBA32F, three texels (matrix rows) per bone per frame
uniform int _AnimBoneCount;
uniform int _AnimTexWidth;

#pragma vesk vertex
mat4 BoneMatrix(int frame, int bone) {
    int t = (frame * _AnimBoneCount + bone) * 3;
    vec4 r0 = texelFetch(_AnimTex, ivec2(t % _AnimTexWidth, t / _AnimTexWidth), 0);
    vec4 r1 = texelFetch(_AnimTex, ivec2((t + 1) % _AnimTexWidth, (t + 1) / _AnimTexWidth), 0);
    vec4 r2 = texelFetch(_AnimTex, ivec2((t + 2) % _AnimTexWidth, (t + 2) / _AnimTexWidth), 0);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
                vec4(r0.w, r1.w, r2.w, 1.0));
}

mat4 SkinAt(int frame) {
    return BoneMatrix(frame, int(vk_Skin.x + 0.5)) * vk_Skin.z + BoneMatrix(frame, int(vk_Skin.y + 0.5)) * vk_Skin.w;
}

void main() {
    vec4 anim = vk_InstanceData;
    mat4 a = SkinAt(int(anim.x + 0.5));
    mat4 b = SkinAt(int(anim.y + 0.5));
    vec4 p = vec4(vk_Position, 1.0);
    vec3 local = mix((a * p).xyz, (b * p).xyz, anim.z);
    vec3 n = mix(mat3(a) * vk_Normal, mat3(b) * vk_Normal, anim.z);
    VkLitVertex(local, n);
}

#pragma vesk fragment
void main() {
#ifdef SHADOW_CASTER
    fragColor = vec4(1.0);
#else
    vec4 albedo = _Color * vColor;
    fragColor = vec4(albedo.rgb * VkLambert(vNormal, vWorld), albedo.a);
#endif
}
