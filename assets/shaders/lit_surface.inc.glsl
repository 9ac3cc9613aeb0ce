// The varyings and vertex step shared by the diffuse-lit surfaces (lit, ground, baked-animation
// enemies): world position and normal for the light, vertex colour x instance colour. Includes
// "vesk.inc.glsl"; the fragment stage writes `fragColor`.
#include "vesk.inc.glsl"

#ifdef VESK_VERTEX
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;

// Places an object-space point and normal in the world and on the screen.
void VkLitVertex(vec3 position, vec3 normal) {
    mat4 m = VkObjectToWorld();
    vec4 w = m * vec4(position, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(m) * normal;
    vColor = vk_Color * vk_InstanceColor;
    gl_Position = vk_MatrixVP * w;
}
#else
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
#endif
