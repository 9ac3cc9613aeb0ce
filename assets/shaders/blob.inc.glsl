// Shared parts of the blob shaders: distance packing into RGBA8 targets, the vertex stage that
// passes the world point on (and moves sphere meshes into the atlas), the per-draw sphere data and
// the merged field of the spheres.
//
// Depth targets hold Euclidean distances from the camera, packed into two 8-bit channels each
// (16 bits over 0..kBlobDepthRange); 0 means "nothing here" (the clear colour).
//   scene depth:    rg = scene distance
//   depth target 1: rg = nearest sphere front (hidden spheres are left out), ba = scene distance
//   depth target 2: rg = farthest sphere back, clipped by the scene, ba = the front again
// All three are written at a group's atlas region (DestRectData), read back through the mapping
// dest.xy + (p - src.xy) * dest.zw / src.zw of a normalised screen point p.

const float kBlobDepthRange = 1000.0;

vec2 BlobPackDistance(float d) {
    float v = clamp(d / kBlobDepthRange, 1.0 / 65535.0, 1.0) * 65535.0;
    float hi = floor(v / 256.0);
    return vec2(hi, floor(v - hi * 256.0)) / 255.0;
}
// 0 for an empty texel.
float BlobUnpackDistance(vec2 rg) {
    return (floor(rg.x * 255.0 + 0.5) * 256.0 + floor(rg.y * 255.0 + 0.5)) / 65535.0 * kBlobDepthRange;
}

uniform vec4 SourceRectData;  // the group's screen rectangle (normalised x, y, w, h)
uniform vec4 DestRectData;    // its region of the depth targets

vec2 BlobSourceToAtlas(vec2 p) {
    return DestRectData.xy + (p - SourceRectData.xy) * DestRectData.zw / max(SourceRectData.zw, vec2(1e-6));
}
bool BlobInSource(vec2 p) {
    return all(greaterThanEqual(p, SourceRectData.xy)) && all(lessThanEqual(p, SourceRectData.xy + SourceRectData.zw));
}

// Every blob pass draws a mesh and needs the world point of each fragment; the sphere passes of
// the depth targets also keep the on-screen clip position while drawing into the atlas.
#ifdef VESK_VERTEX
out vec3 vWorld;
out vec4 vClip;
// The clip position of the vertex, passing its world point on.
vec4 BlobWorldVertex() {
    vec4 w = VkObjectToWorld() * vec4(vk_Position, 1.0);
    vWorld = w.xyz;
    return vk_MatrixVP * w;
}
// The vertex moved from its place on screen into the group's atlas region.
vec4 BlobAtlasVertex() {
    vec4 clip = BlobWorldVertex();
    vClip = clip;
    vec2 a = BlobSourceToAtlas(clip.xy / clip.w * 0.5 + 0.5) * 2.0 - 1.0;
    return vec4(a * clip.w, clip.z, clip.w);
}
// The depth spheres are camera-facing quads (a unit square in x and y, instanced with the
// sphere's transform: centre and diameter) that the fragment stage turns into the exact sphere:
// two triangles a sphere instead of a tessellated mesh, whose many small triangles cost a
// software rasteriser more than the pixels they cover. The quad stands in the plane through the
// centre, facing the camera, and is grown so that it holds the sphere's whole silhouette cone.
flat out vec4 vSphere;  // centre, radius
vec4 BlobImpostorVertex() {
    mat4 m = VkObjectToWorld();
    vec3 c = m[3].xyz;
    float r = 0.5 * length(m[0].xyz);
    vSphere = vec4(c, r);
    vec3 toCentre = c - vk_CameraPos.xyz;
    float d = length(toCentre);
    if (d <= r * 1.0001) {
        // The camera inside the sphere: no front to draw (as with a mesh's culled faces).
        vWorld = c;
        vClip = vec4(0.0, 0.0, 2.0, 1.0);
        return vClip;
    }
    vec3 f = toCentre / d;
    vec3 up = abs(f.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 right = normalize(cross(up, f));
    up = cross(f, right);
    float half_ = r * d / sqrt(d * d - r * r);
    vec3 w = c + (right * vk_Position.x + up * vk_Position.y) * 2.0 * half_;
    vWorld = w;
    vec4 clip = vk_MatrixVP * vec4(w, 1.0);
    vClip = clip;
    vec2 a = BlobSourceToAtlas(clip.xy / clip.w * 0.5 + 0.5) * 2.0 - 1.0;
    return vec4(a * clip.w, clip.z, clip.w);
}
#else
in vec3 vWorld;
in vec4 vClip;
out vec4 fragColor;
// The normalised screen point of an atlas-drawn fragment (BlobAtlasVertex).
vec2 BlobAtlasScreenPoint() { return vClip.xy / vClip.w * 0.5 + 0.5; }
flat in vec4 vSphere;
// Where the camera ray through this fragment of an impostor quad enters (tNear) and leaves
// (tFar) its sphere, as distances from `eye`; false where the ray misses it.
bool BlobImpostorHit(vec3 eye, out float tNear, out float tFar, out vec3 dir) {
    dir = normalize(vWorld - eye);
    vec3 oc = eye - vSphere.xyz;
    float b = dot(oc, dir);
    float h = b * b - (dot(oc, oc) - vSphere.w * vSphere.w);
    tNear = tFar = 0.0;
    if (h < 0.0) return false;
    h = sqrt(h);
    tNear = -b - h;
    tFar = -b + h;
    return tFar > 0.0;
}
// The window depth of a world point, as the depth test compares it.
float BlobWindowDepth(vec3 p) {
    vec4 c = vk_MatrixVP * vec4(p, 1.0);
    return clamp(c.z / c.w * 0.5 + 0.5, 0.0, 1.0);
}
#endif

#ifdef BLOB_FIELD
// Per-draw spheres: (centre, 1 / radius) and colours; BlobCount entries are valid.
layout(std140) uniform BlobData {
    vec4 Blobs[120];
    vec4 BlobColors[120];
};
uniform int BlobCount;
uniform float _Threshold;  // the merged surface is where the field equals this

// One minus smootherstep: 1 at a sphere's centre, 0 at its rim and beyond.
float BlobFalloff(float x) {
    x = clamp(x, 0.0, 1.0);
    return 1.0 - x * x * x * (x * (x * 6.0 - 15.0) + 10.0);
}
float BlobField(vec3 p) {
    float f = 0.0;
    for (int i = 0; i < BlobCount; ++i) f += BlobFalloff(length(p - Blobs[i].xyz) * Blobs[i].w);
    return f;
}
// The outward surface normal (minus the field's gradient) and the field-weighted colour.
void BlobSurface(vec3 p, out vec3 normal, out vec4 color) {
    vec3 g = vec3(0.0);
    vec4 c = vec4(0.0);
    float wsum = 0.0;
    for (int i = 0; i < BlobCount; ++i) {
        vec3 d = p - Blobs[i].xyz;
        float len = length(d);
        float x = len * Blobs[i].w;
        if (x >= 1.0) continue;
        float w = BlobFalloff(x);
        c += BlobColors[i] * w;
        wsum += w;
        // d falloff / dx = -30 x² (x - 1)²
        float dfdx = -30.0 * x * x * (x - 1.0) * (x - 1.0);
        if (len > 1e-6) g += dfdx * Blobs[i].w * d / len;
    }
    normal = length(g) > 1e-8 ? normalize(-g) : vec3(0.0, 1.0, 0.0);
    color = wsum > 0.0 ? c / wsum : vec4(1.0);
}
float BlobMinRadius() {
    float w = 1e-6;
    for (int i = 0; i < BlobCount; ++i) w = max(w, Blobs[i].w);
    return 1.0 / w;
}
#endif
