// The run's ground: lit like every surface, with world-space tiles so that movement reads from
// above, and a pool of light that travels with the hero ("_Center", set every frame by the
// ground's follower). Far from the hero the ground falls off into shade, which keeps the eye on
// the fight and makes enemies arriving from the edge of the screen stand out.
#pragma vesk tags RenderType=Opaque
#pragma vesk default _Color 1 1 1 1
#pragma vesk default _Center 0 0 0 0
// x: tile size, y: radius of the lit pool, z: shade at the screen's edge (0 none, 1 black),
// w: strength of the ring under the hero.
#pragma vesk default _GroundParams 4 18 0.35 0.35
#include "lit_surface.inc.glsl"
uniform vec4 _Color;
uniform vec4 _Center;
uniform vec4 _GroundParams;

#pragma vesk vertex
void main() { VkLitVertex(vk_Position, vk_Normal); }

#pragma vesk fragment
// 1 on a line of width `width` (in cells) at every cell edge, antialiased over one pixel.
float GridLine(vec2 cell, float width) {
    vec2 f = abs(fract(cell - 0.5) - 0.5);
    vec2 aa = fwidth(cell);
    vec2 l = 1.0 - smoothstep(vec2(width) * 0.5, vec2(width) * 0.5 + aa, f);
    return max(l.x, l.y);
}

void main() {
#ifdef SHADOW_CASTER
    fragColor = vec4(1.0);
#else
    float tile = max(_GroundParams.x, 0.01);
    float radius = max(_GroundParams.y, 0.01);
    vec2 cell = vWorld.xz / tile;
    // Alternate tiles a little lighter and darker, with faint seams between them.
    vec2 ci = floor(cell);
    float checker = mod(ci.x + ci.y, 2.0);
    float pattern = mix(1.04, 0.96, checker) * (1.0 - 0.12 * GridLine(cell, 0.04));

    float d = distance(vWorld.xz, _Center.xz);
    // Brighter inside the pool, easing into the shade outside it.
    float pool = 1.0 + 0.18 * (1.0 - smoothstep(0.0, radius, d));
    float shade = 1.0 - _GroundParams.z * smoothstep(radius, radius * 2.6, d);
    // A soft ring just around the hero's feet marks where it stands among the crowd.
    float ring = _GroundParams.w * (1.0 - smoothstep(0.0, 0.35, abs(d - 2.2)));

    vec3 albedo = (_Color * vColor).rgb * pattern * pool * shade;
    vec3 lit = albedo * VkLambert(vNormal, vWorld);
    fragColor = vec4(mix(lit, vec3(1.0, 0.95, 0.8), ring), _Color.a * vColor.a);
#endif
}
