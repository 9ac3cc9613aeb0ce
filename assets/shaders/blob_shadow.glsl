// Shadow spheres of the blobs: drawn into the shadow map only.
#pragma vesk tags RenderType=Opaque
#include "vesk.inc.glsl"

#pragma vesk vertex
void main() { gl_Position = vk_MatrixVP * (VkObjectToWorld() * vec4(vk_Position, 1.0)); }

#pragma vesk fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, 1.0); }
