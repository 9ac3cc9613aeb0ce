// Shared declarations of every shader: vertex inputs, the values the renderer sets, instancing,
// lighting and shadow helpers.
//
// Vertex inputs (fixed locations): position 0, normal 1, uv 2, colour 3, skin 4 (bone 0, bone 1,
// weight 0, weight 1); per instance (INSTANCING_ON): matrix rows 8-10, colour 11, data 12.
// Meshes without a stream get normal (0, 1, 0), uv (0, 0), colour (1, 1, 1, 1), skin (0, 0, 1, 0).

uniform mat4 vk_MatrixVP;
uniform mat4 vk_MatrixV;
uniform mat4 vk_MatrixP;
uniform vec4 vk_CameraPos;     // xyz: camera position
uniform vec4 vk_CameraRight;   // world right of the image
uniform vec4 vk_CameraUp;      // world up of the image
uniform vec4 vk_ScreenParams;  // target width, height, 1 / width, 1 / height
uniform vec4 vk_Time;          // game time, sin, cos, frame step
uniform vec4 vk_LightDir;      // direction the light travels, w = 0
uniform vec4 vk_LightColor;    // colour times intensity; 0 without a light
uniform vec4 vk_Ambient;       // (1, 1, 1) in a scene without a light: lit shaders show their colour

#ifdef VESK_VERTEX
layout(location = 0) in vec3 vk_Position;
layout(location = 1) in vec3 vk_Normal;
layout(location = 2) in vec2 vk_UV;
layout(location = 3) in vec4 vk_Color;
layout(location = 4) in vec4 vk_Skin;

#ifdef INSTANCING_ON
layout(location = 8) in vec4 vk_InstanceRow0;
layout(location = 9) in vec4 vk_InstanceRow1;
layout(location = 10) in vec4 vk_InstanceRow2;
layout(location = 11) in vec4 vk_InstanceColor;
layout(location = 12) in vec4 vk_InstanceData;
mat4 VkObjectToWorld() {
    return mat4(vec4(vk_InstanceRow0.x, vk_InstanceRow1.x, vk_InstanceRow2.x, 0.0),
                vec4(vk_InstanceRow0.y, vk_InstanceRow1.y, vk_InstanceRow2.y, 0.0),
                vec4(vk_InstanceRow0.z, vk_InstanceRow1.z, vk_InstanceRow2.z, 0.0),
                vec4(vk_InstanceRow0.w, vk_InstanceRow1.w, vk_InstanceRow2.w, 1.0));
}
#else
uniform mat4 vk_ObjectToWorld;
#define vk_InstanceColor vec4(1.0)
#define vk_InstanceData vec4(0.0)
mat4 VkObjectToWorld() { return vk_ObjectToWorld; }
#endif
#endif

#ifdef SHADOWS_ON
uniform mat4 vk_ShadowMatrix;    // world to shadow-map space (0..1)
uniform sampler2D vk_ShadowMap;  // depth, sampled NEAREST
uniform vec4 vk_ShadowParams;    // strength, bias, 1 / resolution, 0
#endif

// How much of the light reaches a world point: 1 lit, 1 - strength fully shadowed.
float VkShadow(vec3 worldPos) {
#ifdef SHADOWS_ON
    vec4 s = vk_ShadowMatrix * vec4(worldPos, 1.0);
    vec3 p = s.xyz / s.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = vk_ShadowParams.z;
    float lit = 0.0;
    lit += step(p.z - vk_ShadowParams.y, texture(vk_ShadowMap, p.xy + vec2(-0.5, -0.5) * t).r);
    lit += step(p.z - vk_ShadowParams.y, texture(vk_ShadowMap, p.xy + vec2(0.5, -0.5) * t).r);
    lit += step(p.z - vk_ShadowParams.y, texture(vk_ShadowMap, p.xy + vec2(-0.5, 0.5) * t).r);
    lit += step(p.z - vk_ShadowParams.y, texture(vk_ShadowMap, p.xy + vec2(0.5, 0.5) * t).r);
    return 1.0 - vk_ShadowParams.x * (1.0 - lit * 0.25);
#else
    return 1.0;
#endif
}

// Diffuse light at a point: ambient plus the light's share.
vec3 VkLambert(vec3 normal, vec3 worldPos) {
    float ndl = max(dot(normalize(normal), -vk_LightDir.xyz), 0.0);
    float shadow = ndl > 0.0 ? VkShadow(worldPos) : 1.0;
    return vk_Ambient.rgb + vk_LightColor.rgb * ndl * shadow;
}
