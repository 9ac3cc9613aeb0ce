// Particles: camera-facing quads, one instance per particle (instance matrix: position and size;
// instance colour; data.x: age over lifetime). Round soft dots unless TEXTURED.
#pragma vesk tags RenderType=Transparent
#pragma vesk keywords TEXTURED
#pragma vesk state blend=alpha zwrite=off cull=off queue=3100
#pragma vesk default _Color 1 1 1 1
#include "vesk.inc.glsl"
uniform vec4 _Color;
#ifdef TEXTURED
uniform sampler2D _MainTex;
#endif

#pragma vesk vertex
out vec2 vUV;
out vec4 vColor;
void main() {
    mat4 m = VkObjectToWorld();
    vec3 centre = m[3].xyz;
    float size = length(m[0].xyz);
    vec3 w = centre + (vk_CameraRight.xyz * vk_Position.x + vk_CameraUp.xyz * vk_Position.y) * size;
    vUV = vk_UV;
    vColor = vk_InstanceColor * _Color;
    gl_Position = vk_MatrixVP * vec4(w, 1.0);
}

#pragma vesk fragment
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(_MainTex, vUV);
#else
    c.a *= smoothstep(0.5, 0.3, length(vUV - vec2(0.5)));
#endif
    fragColor = c;
}
