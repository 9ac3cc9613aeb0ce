// Alpha-blended flat colour (telegraph areas, fading shapes): colour x vertex colour x instance
// colour, drawn after the opaque queue without writing depth.
#pragma vesk tags RenderType=Transparent
#pragma vesk state blend=alpha zwrite=off cull=off queue=3000
#pragma vesk default _Color 1 1 1 1
#include "vesk.inc.glsl"
uniform vec4 _Color;

#pragma vesk vertex
out vec4 vColor;
void main() {
    vColor = vk_Color * vk_InstanceColor;
    gl_Position = vk_MatrixVP * (VkObjectToWorld() * vec4(vk_Position, 1.0));
}

#pragma vesk fragment
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = _Color * vColor; }
