// Scene depth: the replacement shader of the scene-depth camera. Every opaque object writes its
// distance from the camera, packed, so the blob passes can hide blobs behind it.
#pragma vesk tags RenderType=Opaque
#include "vesk.inc.glsl"
#include "blob.inc.glsl"

#pragma vesk vertex
void main() { gl_Position = BlobWorldVertex(); }

#pragma vesk fragment
void main() {
    fragColor = vec4(BlobPackDistance(length(vWorld - vk_CameraPos.xyz)), 0.0, 1.0);
}
