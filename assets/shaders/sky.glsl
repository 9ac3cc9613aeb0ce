// The sky background: a gradient from the horizon colour to the zenith colour by the height of the
// view direction, drawn as one full-screen triangle before the camera's draws.
#pragma vesk state ztest=always zwrite=off cull=off queue=1000
uniform mat4 vk_InverseVP;
uniform vec4 vk_SkyZenith;
uniform vec4 vk_SkyHorizon;

#pragma vesk vertex
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}

#pragma vesk fragment
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 nearP = vk_InverseVP * vec4(vNdc, -1.0, 1.0);
    vec4 farP = vk_InverseVP * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
    float t = clamp(dir.y, 0.0, 1.0);
    fragColor = vec4(mix(vk_SkyHorizon.rgb, vk_SkyZenith.rgb, sqrt(t)), 1.0);
}
