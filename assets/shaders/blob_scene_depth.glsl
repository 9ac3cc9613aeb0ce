// Scene depth: the replacement shader of the scene-depth camera. Every opaque object writes its
// distance from the camera, packed, so the blob passes can hide blobs behind it.
#pragma vesk tags RenderType=Opaque
#include "vesk.inc.glsl"
#include "blob.inc.glsl"

#pragma vesk vertex
out vec3 vWorld;
void main() {
    vec4 w = VkObjectToWorld() * vec4(vk_Position, 1.0);
    vWorld = w.xyz;
    gl_Position = vk_MatrixVP * w;
}

#pragma vesk fragment
in vec3 vWorld;
out vec4 fragColor;
void main() {
    fragColor = vec4(BlobPackDistance(length(vWorld - vk_CameraPos.xyz)), 0.0, 1.0);
}
