/*
 * Turns a scene's renderers, queued draws, lights and cameras into the passes an IRenderBackend
 * executes. RenderCameras caches the drawable renderers once, then builds the shadow pass and one
 * pass per camera into the shared _items list, sorting each pass's range before the next is
 * appended. Passes hold index ranges until the lists stop growing; only then are spans taken and
 * the backend called. RenderOverlays reuses _items for a separate interface frame, so it has to
 * run outside RenderCameras. Prewarm works on local lists and sends collapsed draws through the
 * same shader resolution, so the variants it prepares match those chosen in play.
 */
#include "platform/render/render_pipeline.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/debug/debug_lines.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace vesk {

// Bit i stands for the shader's i-th keyword, not for the keyword id itself. With KeywordIds {7,
// 3, 9} and enabled {9, 7}, bits 0 and 2 are set and the mask is 5. A mask is therefore only
// meaningful together with the shader it was made for.
std::uint32_t KeywordMaskFor(const Shader& shader, const std::vector<int>& enabled) {
    std::uint32_t m = 0;
    const auto& ids = shader.KeywordIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (std::find(enabled.begin(), enabled.end(), ids[i]) != enabled.end()) m |= 1u << i;
    return m;
}

// A renderer's world matrix, box and layer, worked out once by Prepare and then read by the shadow
// pass and each camera pass of the frame. The renderer pointer is borrowed and the list is rebuilt
// on the next Prepare.
struct RenderPipeline::RendererInfo {
    const MeshRenderer* Renderer;
    glm::mat4 Matrix;
    Bounds World;
    int Layer;
};

namespace {
// Conservative box test with plane normals pointing inward: a box is dropped only when it lies
// wholly behind a single plane. One near a frustum corner can be outside and still be kept, which
// costs a draw but never loses a visible one.
bool InFrustum(const std::array<Plane, 6>& planes, const Bounds& b) {
    const glm::vec3 c = b.Center(), e = b.Extents();
    for (const Plane& p : planes) {
        // Half the box's size measured along the plane normal. Extents (1, 2, 3) and normal (0.6,
        // 0.8, 0) give 2.2, so a centre at distance -2 is kept and one at -3 is rejected.
        const float r =
            e.x * std::fabs(p.Normal.x) + e.y * std::fabs(p.Normal.y) + e.z * std::fabs(p.Normal.z);
        if (p.GetDistanceToPoint(c) < -r) return false;
    }
    return true;
}

// The range check comes first because shifting a 32-bit value by a negative amount or by 32 or
// more is undefined. A layer outside 0..31 is in no mask. Mask 5 holds layers 0 and 2.
bool LayerIn(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// The shader a camera draws a material with: its own, the replacement when the tags match, or none.
const Shader* Resolve(const Camera* cam, const Material& m, RenderState& state, std::uint32_t& variant) {
    // On the paths that return null, state and variant are left untouched, so callers must test
    // the result before using either.
    const Shader* own = m.GetShader();
    if (!own) return nullptr;
    const Shader* rep = cam ? cam->ReplacementShader() : nullptr;
    if (!rep) {
        state = m.State;
        variant = m.KeywordMask();
        return own;
    }
    // An empty replacement tag means the replacement applies to every material that has a shader.
    // Otherwise a material whose own shader lacks the tag is not drawn by this camera at all.
    const std::string& tag = cam->ReplacementTag();
    if (!tag.empty()) {
        const std::string_view v = own->Tag(tag);
        if (v.empty()) return nullptr;
        const std::string_view rv = rep->Tag(tag);
        bool match = false;
        std::size_t pos = 0;
        // The replacement's tag value may list alternatives split by '|'. For "A|BC", pos 0 tests
        // "A", pos 2 tests "BC", then pos becomes 5, past the size of 4, and the loop ends. Whole
        // entries are compared, so "B" does not match.
        while (pos <= rv.size()) {
            std::size_t bar = rv.find('|', pos);
            if (bar == std::string_view::npos) bar = rv.size();
            if (rv.substr(pos, bar - pos) == v) match = true;
            pos = bar + 1;
        }
        if (!match) return nullptr;
    }
    // The replacement brings its own render state, and the material's State is ignored. The
    // variant is rebuilt from the keyword ids because the material's mask follows the keyword
    // order of its own shader.
    state = rep->DefaultState();
    variant = KeywordMaskFor(*rep, m.EnabledKeywordIds());
    return rep;
}

// The shader, state and variant a material draws with in a pass: its own shader as a shadow caster
// in the shadow pass, else what the camera resolves, with shadows when the pass and the draw take them.
const Shader* ResolveForPass(bool shadowPass, const Camera* cam, const Material& m, bool receiveShadows,
                             RenderState& state, std::uint32_t& variant) {
    // Camera replacement shaders have no say in the shadow pass, so cam may be null here. The
    // material's shader can still be null, and callers skip the draw then.
    if (shadowPass) {
        state = m.State;
        variant = m.KeywordMask() | Shader::kShadowCasterBit;
        return m.GetShader();
    }
    const Shader* s = Resolve(cam, m, state, variant);
    // The shadow bit goes on after Resolve, which assigns the variant afresh and would wipe out a
    // bit set earlier.
    if (s && receiveShadows) variant |= Shader::kShadowsBit;
    return s;
}

// Shared by BuildCameraPass and Prewarm, so both describe a camera in the same way.
// ReceivesShadows and Draws are left for the caller, since they depend on the frame and not on the
// camera alone.
void FillPassFromCamera(CameraPass& p, const Camera& cam) {
    p.Kind = PassKind::Camera;
    p.CameraRef = &cam;
    p.Target = cam.TargetTexture;
    p.Width = cam.PixelWidth();
    p.Height = cam.PixelHeight();
    p.View = cam.ViewMatrix();
    p.Projection = cam.ProjectionMatrix();
    p.ViewProjection = p.Projection * p.View;
    const Transform& t = cam.GetTransform();
    p.Position = t.Position();
    p.Forward = t.Forward();
    p.Right = t.Right();
    p.Up = t.Up();
    p.Clear = cam.Clear;
    p.ClearColor = cam.BackgroundColor;
    p.HasScissor = cam.UseScissor;
    p.Scissor = cam.ScissorRect;
}
}  // namespace

// The lists are members that get cleared and refilled, so their storage carries over from frame to
// frame. These sizes are starting capacities, not limits; a larger scene makes the vectors grow.
RenderPipeline::RenderPipeline() {
    _cameras.reserve(16);
    _renderers.reserve(1024);
    _items.reserve(1024);
    _passes.reserve(16);
    _batchMembers.reserve(1024);
    _batches.reserve(64);
    _batchOf.reserve(1024);
}

// Defined here because destroying _renderers needs the full RendererInfo type, which exists only
// in this file.
RenderPipeline::~RenderPipeline() = default;

// Keeps only enabled renderers that have a mesh, a material and a shader, which is why
// AddRenderers can dereference them unchecked. It has to run before a pass is built, and again
// whenever transforms or the set of renderers may have changed.
void RenderPipeline::Prepare(RenderWorld& world) {
    _renderers.clear();
    for (const MeshRenderer* r : world.Renderers()) {
        if (!r->IsActiveAndEnabled() || !r->SharedMesh || !r->SharedMaterial ||
            !r->SharedMaterial->GetShader())
            continue;
        RendererInfo info;
        info.Renderer = r;
        info.Matrix = r->GetTransform().LocalToWorldMatrix();
        const Bounds& lb = r->SharedMesh->GetBounds();
        const glm::vec3 c = glm::vec3(info.Matrix * glm::vec4(lb.Center(), 1.0f));
        const glm::vec3 e = lb.Extents();
        glm::vec3 ext(0.0f);
        // Each world axis sums the absolute contribution of the three local axes, giving a box
        // that encloses the rotated one without transforming eight corners. A quarter turn about Y
        // takes extents (1, 2, 3) to (3, 2, 1); without the absolute values, negative matrix
        // entries would shrink the box.
        for (int i = 0; i < 3; ++i)
            ext[i] = std::fabs(info.Matrix[0][i]) * e.x + std::fabs(info.Matrix[1][i]) * e.y +
                     std::fabs(info.Matrix[2][i]) * e.z;
        info.World.Min = c - ext;
        info.World.Max = c + ext;
        info.Layer = r->GetEntity().Layer();
        _renderers.push_back(info);
    }
}

// Appends this pass's renderer draws to _items in two steps: single draws go in at once, while
// instanced ones are only counted into batches, which become draws at the end. The batch lists are
// rebuilt per pass because layers, culling and shadow use differ between passes. A null frustum
// turns culling off.
void RenderPipeline::AddRenderers(RenderWorld& world, const std::uint32_t mask,
                                  const std::array<Plane, 6>* frustum, bool shadowPass, const Camera* cam,
                                  const glm::vec3& eye, bool shadowsOn) {
    _batches.clear();
    _batchMembers.clear();
    _batchOf.clear();
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        const RendererInfo& info = _renderers[i];
        const MeshRenderer& r = *info.Renderer;
        if (!LayerIn(mask, info.Layer)) continue;
        // The two passes exclude opposite settings: Off drops out of the shadow pass, ShadowsOnly
        // out of camera passes.
        if (shadowPass ? r.CastShadows == ShadowCasting::Off : r.CastShadows == ShadowCasting::ShadowsOnly)
            continue;
        if (frustum && FrustumCulling && !InFrustum(*frustum, info.World)) {
            // Counted per pass, so a renderer outside the shadow volume and two cameras adds
            // three.
            ++_stats.Culled;
            continue;
        }
        const Material& m = *r.SharedMaterial;
        // A DrawItem carries one set of properties for all its instances, so a renderer with its
        // own property block has to be drawn alone.
        if (m.EnableInstancing && !r.HasPropertyBlock()) {
            int b = -1;
            // A batch joins renderers with the same mesh, material and shadow reception while it
            // has room. A full one is passed over and a further batch with the same key is opened,
            // so no draw exceeds kMaxInstances.
            for (std::size_t k = 0; k < _batches.size(); ++k)
                if (_batches[k].MeshRef == r.SharedMesh && _batches[k].MaterialRef == &m &&
                    _batches[k].Receive == r.ReceiveShadows &&
                    _batches[k].Count < RenderWorld::kMaxInstances) {
                    b = static_cast<int>(k);
                    break;
                }
            if (b < 0) {
                b = static_cast<int>(_batches.size());
                // The batch takes the layer of its first member. Members may differ in layer, but
                // each has already passed the mask test above.
                _batches.push_back(Batch{r.SharedMesh, &m, r.ReceiveShadows, 0, info.Layer});
            }
            ++_batches[static_cast<std::size_t>(b)].Count;
            // _batchMembers and _batchOf run in parallel: entry j names a renderer and the batch
            // it went to. They must be pushed together.
            _batchMembers.push_back(static_cast<int>(i));
            _batchOf.push_back(b);
            continue;
        }
        DrawItem d;
        d.MeshRef = r.SharedMesh;
        d.MaterialRef = &m;
        d.ShaderRef = ResolveForPass(shadowPass, cam, m, shadowsOn && r.ReceiveShadows, d.State, d.Variant);
        if (!d.ShaderRef) continue;
        d.Matrix = info.Matrix;
        if (r.HasPropertyBlock()) d.Props = r.PropertyBlock().View();
        d.Layer = info.Layer;
        d.Queue = m.Queue;
        d.Distance = glm::length(info.World.Center() - eye);
        // Sequence numbers are kept apart by source so that they stay unique in a pass: renderers
        // use their index, batches continue from _renderers.size(), queued draws start at
        // 0x40000000 and debug lines take 0x7FFFFFFF.
        d.Sequence = static_cast<std::uint32_t>(i);
        _items.push_back(d);
    }
    // One instanced draw per batch, its instances written in renderer order.
    std::vector<InstanceData>& inst = world.Instances();
    for (std::size_t k = 0; k < _batches.size(); ++k) {
        const Batch& b = _batches[k];
        DrawItem d;
        d.MeshRef = b.MeshRef;
        d.MaterialRef = b.MaterialRef;
        d.ShaderRef =
            ResolveForPass(shadowPass, cam, *b.MaterialRef, shadowsOn && b.Receive, d.State, d.Variant);
        if (!d.ShaderRef) continue;
        d.Variant |= Shader::kInstancingBit;
        // The instance list is shared by all passes and only grows here, so the current size is
        // where this batch's unbroken range begins. It is read after the shader test, so a skipped
        // batch writes no instances.
        d.InstanceFirst = static_cast<std::uint32_t>(inst.size());
        d.InstanceCount = static_cast<std::uint32_t>(b.Count);
        d.Layer = b.Layer;
        d.Queue = b.MaterialRef->Queue;
        d.Sequence = static_cast<std::uint32_t>(_renderers.size() + k);
        for (std::size_t j = 0; j < _batchMembers.size(); ++j) {
            if (_batchOf[j] != static_cast<int>(k)) continue;
            InstanceData id;
            id.SetMatrix(_renderers[static_cast<std::size_t>(_batchMembers[j])].Matrix);
            inst.push_back(id);
        }
        // The first instance stands in for the whole batch when sorting by distance. It always
        // exists, since a batch is created only when a member is about to be counted.
        d.Distance = glm::length(inst[d.InstanceFirst].Position() - eye);
        _stats.Instances += b.Count;
        _items.push_back(d);
    }
}

bool RenderPipeline::BuildShadowPass(RenderWorld& world, const Camera* focus, LightData& light,
                                     PassRange& out) {
    // A false result means no shadow map this frame, and light is then left unchanged. The caller
    // must have filled light.Direction and light.ShadowResolution beforehand, from the same first
    // enabled light that the loop below picks.
    if (!focus) return false;
    // The focus camera's view up to the shadow distance, as a bounding sphere in light space.
    const Light* src = nullptr;
    for (const Light* l : world.Lights())
        if (l->IsActiveAndEnabled()) {
            src = l;
            break;
        }
    if (!src) return false;
    // Ending the covered view at the shadow distance keeps the map's texels for the nearer part of
    // the scene instead of spreading them to the far plane.
    const float dist = std::min(focus->FarClipPlane, src->ShadowDistance);
    glm::mat4 proj;
    const float aspect = focus->Aspect();
    if (focus->Projection == ProjectionMode::Orthographic)
        proj = glm::ortho(-focus->OrthographicSize * aspect, focus->OrthographicSize * aspect,
                          -focus->OrthographicSize, focus->OrthographicSize, focus->NearClipPlane, dist);
    else
        proj = glm::perspective(glm::radians(focus->FieldOfView), aspect, focus->NearClipPlane, dist);
    const glm::mat4 inv = glm::inverse(proj * focus->ViewMatrix());
    glm::vec3 corners[8];
    glm::vec3 center(0.0f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign of x, y and z, so i = 5 gives (1, -1, 1).
        // Dividing by w afterwards undoes the perspective and yields the world-space corner.
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        const glm::vec4 w = inv * ndc;
        corners[i] = glm::vec3(w) / w.w;
        center += corners[i];
    }
    center /= 8.0f;
    float radius = 0;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - center));
    // Rounding up hides small floating-point changes in the radius as the camera turns: 41.2 and
    // 41.3 both become 42. The texel size below depends on it, and the snapping holds still only
    // while that size is constant.
    radius = std::ceil(radius);
    const float pad = 60.0f;  // casters between the light and the covered region
    const glm::vec3 dir = glm::normalize(light.Direction);
    // Looking along a nearly vertical direction with Y as the up vector would leave the rotation
    // undefined, so Z takes over as up there.
    const glm::quat rot =
        Transform::LookRotation(dir, std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    // Snap the centre to whole shadow-map texels so the shadows do not shimmer as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(light.ShadowResolution);
    // Snapping happens in the light's own axes, where x and y run along the map. With radius 64
    // and 1024 texels a texel is 0.125 wide, so x = 3.30 becomes 3.25. Depth needs no snapping
    // because it does not shift the texel grid.
    glm::vec3 ls = glm::inverse(rot) * center;
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    center = rot * ls;
    const glm::vec3 eye = center - dir * (radius + pad);
    const glm::mat4 world2 = glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(rot);
    CameraPass& p = out.Pass;
    p = CameraPass{};
    p.Kind = PassKind::ShadowMap;
    p.Width = p.Height = light.ShadowResolution;
    // The rotation makes +Z the forward axis, while glm::ortho expects the view to look along -Z,
    // so z is mirrored after the inverse.
    p.View = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world2);
    // The eye sits radius + pad behind the centre, so the far plane at 2 * radius + pad just
    // reaches the far side of the sphere. With radius 42 and pad 60 the eye is 102 away and the
    // sphere spans depths 60 to 144.
    p.Projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + pad);
    p.ViewProjection = p.Projection * p.View;
    p.Position = eye;
    p.Forward = dir;
    p.Right = rot * glm::vec3(1, 0, 0);
    p.Up = rot * glm::vec3(0, 1, 0);
    p.Clear = ClearMode::DepthOnly;
    // Takes clip coordinates from -1..1 to 0..1. The scale applies first, then the shift: -1
    // becomes -0.5, then 0.
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    light.ShadowMatrix = bias * p.ViewProjection;

    out.First = _items.size();
    const std::array<Plane, 6> frustum = Camera::FrustumPlanesOf(p.ViewProjection);
    // Casters are limited to the layers the focus camera sees. No camera is passed, as shadow
    // casters use their own shaders, but AddQueued does get the focus camera so that it can drop
    // draws meant for another one.
    AddRenderers(world, focus->CullingMask, &frustum, true, nullptr, eye, false);
    AddQueued(world, focus->CullingMask, true, focus, eye, false);
    out.Count = _items.size() - out.First;
    _stats.ShadowDraws = static_cast<int>(out.Count);
    return true;
}

void RenderPipeline::BuildCameraPass(RenderWorld& world, const Camera& cam, bool shadowsOn, PassRange& out) {
    // The pass must be filled first, because the frustum, the eye position and the shadow flag
    // used below are read from it.
    FillPassFromCamera(out.Pass, cam);
    out.Pass.ReceivesShadows = shadowsOn && cam.RenderShadows;
    out.First = _items.size();
    const std::array<Plane, 6> frustum = Camera::FrustumPlanesOf(out.Pass.ViewProjection);
    AddRenderers(world, cam.CullingMask, &frustum, false, &cam, out.Pass.Position, out.Pass.ReceivesShadows);
    AddQueued(world, cam.CullingMask, false, &cam, out.Pass.Position, out.Pass.ReceivesShadows);
    if (cam.IsMain) AddDebugLines(cam);
    out.Count = _items.size() - out.First;
}

// Queued draws are not frustum-culled; only casting mode, camera and layer filter them. A draw
// with a null CameraRef goes to every camera, and one with a camera set goes to that camera alone.
void RenderPipeline::AddQueued(RenderWorld& world, const std::uint32_t mask, bool shadowPass,
                               const Camera* cam, const glm::vec3& eye, bool shadowsOn) {
    for (const QueuedDraw& q : world.Queued()) {
        if (q.Casting == (shadowPass ? ShadowCasting::Off : ShadowCasting::ShadowsOnly)) continue;
        if (q.CameraRef && q.CameraRef != cam) continue;
        if (!LayerIn(mask, q.Layer)) continue;
        DrawItem d;
        d.MeshRef = q.MeshRef;
        d.MaterialRef = q.MaterialRef;
        d.ShaderRef = ResolveForPass(shadowPass, cam, *q.MaterialRef, shadowsOn && q.ReceiveShadows, d.State,
                                     d.Variant);
        if (!d.ShaderRef) continue;
        if (q.InstanceCount > 0) d.Variant |= Shader::kInstancingBit;
        d.Matrix = q.Matrix;
        d.InstanceFirst = q.InstanceFirst;
        d.InstanceCount = q.InstanceCount;
        // A view into the world's arena rather than the draw's own storage, so the arena must stay
        // as it is until the backend has finished the frame.
        d.Props = world.Arena().View(q.Props);
        d.Layer = q.Layer;
        d.Queue = q.MaterialRef->Queue;
        d.Sequence = q.Sequence + 0x40000000u;  // after the renderers of the same queue
        // In the shadow pass Distance stays 0, so these draws fall back to sequence order among
        // themselves, and their instances are not added to the statistics.
        if (!shadowPass) {
            const glm::vec3 at =
                q.InstanceCount > 0 ? world.Instances()[q.InstanceFirst].Position() : glm::vec3(q.Matrix[3]);
            d.Distance = glm::length(at - eye);
            _stats.Instances += static_cast<int>(q.InstanceCount);
        }
        _items.push_back(d);
    }
}

void RenderPipeline::AddDebugLines(const Camera& cam) {
    (void)cam;
    if (!DebugLines::Enabled()) return;
    const auto lines = DebugLines::Lines();
    if (lines.empty()) return;
    if (!_lineMaterial) {
        // A failed lookup is remembered, so the shader library is not searched again on every
        // frame that has lines.
        if (_lineShaderMissing) return;
        const Shader* s = ShaderLibrary::Current().Find("lines");
        if (!s) {
            _lineShaderMissing = true;
            return;
        }
        _lineMaterial = std::make_unique<Material>(s, "debug lines");
        _lineMesh = std::make_unique<Mesh>("debug lines");
        _lineMesh->Topology = MeshTopology::Lines;
    }
    // The same mesh is refilled on each call. Each line adds two vertices of its own, so the third
    // line has base 4 and indices 4 and 5. The draw keeps the identity matrix, as the points are
    // already in world space.
    MeshData& md = _lineMesh->Data();
    md.Clear();
    for (const DebugLine& l : lines) {
        const auto base = static_cast<std::uint32_t>(md.vertices.size());
        md.vertices.push_back(l.Start);
        md.vertices.push_back(l.End);
        md.colors.push_back(l.Color);
        md.colors.push_back(l.Color);
        md.indices.push_back(base);
        md.indices.push_back(base + 1);
    }
    // The mesh keeps its address between frames, so the version number is what shows that its
    // contents have changed.
    ++md.Version;
    DrawItem d;
    d.MeshRef = _lineMesh.get();
    d.MaterialRef = _lineMaterial.get();
    d.ShaderRef = _lineMaterial->GetShader();
    d.State = _lineMaterial->State;
    d.Queue = RenderQueue::Overlay;
    d.Sequence = 0x7FFFFFFFu;
    _items.push_back(d);
    _stats.DebugLines = static_cast<int>(lines.size());
}

// Sorts from first to the end of _items, so it must be called before the next pass appends its
// draws. Queues ascend; from Transparent upward, farther draws come first so that nearer ones
// blend over them, for example distance 9 before 4. Lower queues ignore distance.
void RenderPipeline::SortRange(std::size_t first) {
    auto less = [](const DrawItem& a, const DrawItem& b) {
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        if (a.Queue >= RenderQueue::Transparent && a.Distance != b.Distance) return a.Distance > b.Distance;
        return a.Sequence < b.Sequence;
    };
    // Sequences are unique within a pass, so this order is total and std::sort (which, unlike
    // stable_sort, needs no buffer) gives the same result every time.
    std::sort(_items.begin() + static_cast<std::ptrdiff_t>(first), _items.end(), less);
}

// Draws one frame for the scene's enabled cameras in ascending Depth. A scene without a
// RenderWorld makes no backend call; one without enabled cameras still gets a BeginFrame and
// EndFrame pair.
void RenderPipeline::RenderCameras(Scene& scene, IRenderBackend& backend, int screenWidth, int screenHeight) {
    _stats = RenderStats{};
    RenderWorld* worldPtr = scene.FindService<RenderWorld>();
    if (!worldPtr) return;
    RenderWorld& world = *worldPtr;
    // Handlers run before cameras, lights and renderers are read, so what they move, enable or
    // queue still counts in this frame.
    world.PreRender().Invoke();

    _cameras.clear();
    for (const Camera* c : world.Cameras())
        if (c->IsActiveAndEnabled()) {
            _cameras.push_back(c);
            // Done before the camera passes are filled, because those read the camera's pixel
            // size.
            if (c->TargetTexture) c->TargetTexture->FollowScreen(screenWidth, screenHeight);
        }
    // Insertion sort: stable (ties keep registration order) and free of allocation.
    for (std::size_t i = 1; i < _cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && _cameras[j]->Depth < _cameras[j - 1]->Depth; --j)
            std::swap(_cameras[j], _cameras[j - 1]);

    Prepare(world);
    _items.clear();
    _passes.clear();

    FrameData frame;
    frame.ScreenWidth = screenWidth;
    frame.ScreenHeight = screenHeight;
    frame.Time = static_cast<float>(Time::GameTime());
    frame.Ambient = world.Settings.AmbientColor;
    frame.SkyZenith = world.Settings.SkyZenithColor;
    frame.SkyHorizon = world.Settings.SkyHorizonColor;
    const Light* light = nullptr;
    for (const Light* l : world.Lights())
        if (l->IsActiveAndEnabled()) {
            light = l;
            break;
        }
    if (light) {
        frame.Light.Present = true;
        frame.Light.Direction = glm::normalize(light->Direction());
        frame.Light.Color = light->Color;
        frame.Light.Intensity = light->Intensity;
        frame.Light.ShadowStrength = light->ShadowStrength;
        frame.Light.ShadowBias = light->ShadowBias;
        // The clamped value sizes both the shadow pass and its texel snapping. A requested 16
        // becomes 64.
        frame.Light.ShadowResolution = std::clamp(light->ShadowResolution, 64, Texture::kMaxSide);
    }
    bool shadows = false;
    if (light && light->Shadows != LightShadows::None && !_cameras.empty()) {
        const Camera* focus = Camera::Main();
        // The main camera may be disabled or belong to another scene. The fallback loop has no
        // break, so the last screen camera, the one with the highest Depth, wins. If all cameras
        // draw to textures, focus stays null and there are no shadows.
        if (!focus || !focus->IsActiveAndEnabled() || &focus->GetScene() != &scene) focus = nullptr;
        if (!focus)
            for (const Camera* c : _cameras)
                if (!c->TargetTexture) focus = c;
        PassRange sp;
        if (BuildShadowPass(world, focus, frame.Light, sp)) {
            SortRange(sp.First);
            // Pushed ahead of the camera passes, so the map is drawn before they sample it.
            _passes.push_back(sp);
            shadows = true;
        }
    }
    frame.Light.Shadows = shadows;
    for (const Camera* c : _cameras) {
        PassRange pr;
        BuildCameraPass(world, *c, shadows, pr);
        SortRange(pr.First);
        _passes.push_back(pr);
    }
    _stats.Cameras = static_cast<int>(_cameras.size());
    _stats.Draws = static_cast<int>(_items.size());

    // Spans are taken only now: building the passes may have moved the storage.
    frame.Instances = std::span<const InstanceData>(world.Instances().data(), world.Instances().size());
    backend.BeginFrame(frame);
    // _items must not change from here until EndFrame, since each pass now points straight into
    // it.
    for (PassRange& pr : _passes) {
        pr.Pass.Draws = std::span<const DrawItem>(_items.data() + pr.First, pr.Count);
        backend.RenderPass(pr.Pass);
    }
    backend.EndFrame();
    // Comes after EndFrame because the draws refer to property data held by the world until the
    // backend is done with them.
    world.ClearQueued();
}

namespace {
// The components of one scene are asked to list draws on behalf of another: stored templates are
// walked as from, while target is the scene being prepared.
void ListSceneDraws(Scene& target, const Scene& from, std::vector<DrawPrototype>& out) {
    for (const auto& e : from.Entities())
        for (const auto& c : e->Components())
            if (auto* src = dynamic_cast<IDrawSource*>(c.get())) src->ListDraws(target, out);
}

// Prototypes that compare equal share one preparation draw. A field that affects how a draw is set
// up has to be compared here, or one of two differing kinds would go unprepared.
bool SameDraw(const DrawPrototype& a, const DrawPrototype& b) {
    return a.MeshRef == b.MeshRef && a.MaterialRef == b.MaterialRef && a.TextureName == b.TextureName &&
           a.TextureRef == b.TextureRef && a.Casting == b.Casting && a.ReceiveShadows == b.ReceiveShadows &&
           a.Instanced == b.Instanced && a.Layer == b.Layer && a.Overlay == b.Overlay;
}
}  // namespace

// Collects draws from the scene, the stored templates and the registered sources, reduces them to
// distinct kinds, and submits those in one frame for shadows and cameras and a second for
// overlays. Returns the number of distinct kinds, not of draws issued.
int RenderPipeline::Prewarm(Scene& scene, IRenderBackend& backend, int screenWidth, int screenHeight) {
    RenderWorld& world = RenderWorld::Of(scene);
    std::vector<DrawPrototype> found;
    ListSceneDraws(scene, scene, found);
    ListSceneDraws(scene, TemplateStore::Current().StoreScene(), found);
    for (IDrawSource* src : DrawSources::All()) src->ListDraws(scene, found);
    std::vector<DrawPrototype> kinds;
    for (const DrawPrototype& d : found) {
        if (!d.MeshRef || !d.MaterialRef || !d.MaterialRef->GetShader()) continue;
        if (d.MeshRef->Data().indices.empty()) continue;
        if (std::none_of(kinds.begin(), kinds.end(), [&](const DrawPrototype& k) { return SameDraw(k, d); }))
            kinds.push_back(d);
    }
    // Sized once and never grown, because the draw items hold views of these entries until the
    // last pass has run.
    std::vector<PropertySet> props(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].TextureName && kinds[i].TextureRef)
            props[i].SetTexture(kinds[i].TextureName, kinds[i].TextureRef);

    // Every vertex lands on one point: the driver builds its code for the draw, nothing is filled.
    const glm::mat4 collapsed(0.0f);
    InstanceData instance;
    instance.SetMatrix(collapsed);
    // An instanced draw points the per-instance inputs of the mesh's vertex array at its range of
    // the frame's instances. Once a vertex array has been re-pointed a few times, the GL layer
    // treats it as changing and lays its inputs out another way, for which the driver builds its
    // code anew; so each instanced kind is drawn once more at each of several instance offsets,
    // which makes the code for both layouts now instead of a few seconds into play.
    constexpr std::uint32_t kInstancedRepeats = 6;
    // One entry more than the repeats, since the offsets run from 0 for the listed draw to 6 for
    // the last repeat.
    std::vector<InstanceData> instances(kInstancedRepeats + 1, instance);
    FrameData frame;
    frame.ScreenWidth = screenWidth;
    frame.ScreenHeight = screenHeight;
    frame.Preparing = true;
    frame.Instances = std::span<const InstanceData>(instances.data(), instances.size());
    frame.Ambient = world.Settings.AmbientColor;
    frame.SkyZenith = world.Settings.SkyZenithColor;
    frame.SkyHorizon = world.Settings.SkyHorizonColor;
    // Components of a scene that was just built may not have been enabled (and registered) yet.
    std::vector<Light*> lights;
    scene.FindComponents<Light>(lights, true);
    // The first light serves as a fallback even when disabled, so shadow variants are prepared
    // before it is switched on. An enabled light takes precedence.
    const Light* light = lights.empty() ? nullptr : lights.front();
    for (const Light* l : lights)
        if (l->IsActiveAndEnabled()) {
            light = l;
            break;
        }
    const bool shadows = light && light->Shadows != LightShadows::None;
    if (light) {
        frame.Light.Present = true;
        frame.Light.Direction = glm::normalize(light->Direction());
        frame.Light.Shadows = shadows;
        frame.Light.ShadowResolution = std::clamp(light->ShadowResolution, 64, Texture::kMaxSide);
    }

    auto item = [&](std::size_t i, const Shader* shader, std::uint32_t variant, const RenderState& state) {
        const DrawPrototype& k = kinds[i];
        DrawItem d;
        d.MeshRef = k.MeshRef;
        d.MaterialRef = k.MaterialRef;
        d.ShaderRef = shader;
        d.Variant = variant;
        d.State = state;
        d.Matrix = collapsed;
        if (k.Instanced) {
            d.Variant |= Shader::kInstancingBit;
            // A non-zero count also marks the item as instanced, which is what run tests before
            // adding repeats.
            d.InstanceCount = 1;
        }
        d.Props = props[i].View();
        d.Layer = k.Layer;
        return d;
    };
    std::vector<DrawItem> items;
    items.reserve(kinds.size() * (kInstancedRepeats + 1));
    CameraPass pass;
    auto run = [&]() {
        // The count is fixed before the loop because the repeats are appended to the same list and
        // would otherwise be repeated without end. Three items with one of them instanced become
        // nine.
        const std::size_t listed = items.size();
        for (std::size_t i = 0; i < listed; ++i) {
            if (items[i].InstanceCount == 0) continue;
            for (std::uint32_t first = 1; first <= kInstancedRepeats; ++first) {
                DrawItem again = items[i];
                again.InstanceFirst = first;
                items.push_back(again);
            }
        }
        pass.Draws = std::span<const DrawItem>(items.data(), items.size());
        backend.RenderPass(pass);
        // The list can be emptied only after RenderPass returns, because pass.Draws points into
        // it. The caller sets up pass and items before each run.
        items.clear();
    };

    backend.BeginFrame(frame);
    std::vector<Camera*> cameras;
    scene.FindComponents<Camera>(cameras, true);
    if (shadows && !cameras.empty()) {
        pass = CameraPass{};
        pass.Kind = PassKind::ShadowMap;
        pass.Width = pass.Height = frame.Light.ShadowResolution;
        pass.Clear = ClearMode::DepthOnly;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const DrawPrototype& k = kinds[i];
            if (k.Overlay || k.Casting == ShadowCasting::Off) continue;
            RenderState state;
            std::uint32_t variant = 0;
            const Shader* s = ResolveForPass(true, nullptr, *k.MaterialRef, false, state, variant);
            if (s) items.push_back(item(i, s, variant, state));
        }
        run();
    }
    // Disabled cameras are included too, and each is resolved separately because its replacement
    // shader can lead to different variants for the same material.
    for (const Camera* cam : cameras) {
        pass = CameraPass{};
        FillPassFromCamera(pass, *cam);
        pass.ReceivesShadows = shadows && cam->RenderShadows;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const DrawPrototype& k = kinds[i];
            // Applies the casting and layer rules of AddRenderers but no frustum test, since the
            // collapsed draws have no meaningful position.
            if (k.Overlay || k.Casting == ShadowCasting::ShadowsOnly || !LayerIn(cam->CullingMask, k.Layer))
                continue;
            RenderState state;
            std::uint32_t variant = 0;
            const Shader* s = ResolveForPass(false, cam, *k.MaterialRef,
                                             pass.ReceivesShadows && k.ReceiveShadows, state, variant);
            if (s) items.push_back(item(i, s, variant, state));
        }
        run();
    }
    backend.EndFrame();

    // Overlays get a frame of their own, as in RenderOverlays. The copy keeps Preparing set and
    // the instance span, which instanced overlay kinds need.
    FrameData overlay = frame;
    overlay.OverlayOnly = true;
    backend.BeginFrame(overlay);
    pass = CameraPass{};
    pass.Kind = PassKind::Overlay;
    pass.Width = screenWidth;
    pass.Height = screenHeight;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const DrawPrototype& k = kinds[i];
        if (!k.Overlay) continue;
        items.push_back(
            item(i, k.MaterialRef->GetShader(), k.MaterialRef->KeywordMask(), k.MaterialRef->State));
    }
    run();
    backend.EndFrame();
    return static_cast<int>(kinds.size());
}

// Draws the interface as its own frame and then empties the overlay list. Nothing is sorted here,
// so the order of Overlays() is the drawing order. With no overlays the backend is not called.
void RenderPipeline::RenderOverlays(Scene& scene, IRenderBackend& backend, int screenWidth,
                                    int screenHeight) {
    RenderWorld* world = scene.FindService<RenderWorld>();
    if (!world || world->Overlays().empty()) return;
    _items.clear();
    for (const OverlayDraw& o : world->Overlays()) {
        if (!o.MaterialRef->GetShader()) continue;
        DrawItem d;
        d.MeshRef = o.MeshRef;
        d.MaterialRef = o.MaterialRef;
        d.ShaderRef = o.MaterialRef->GetShader();
        d.State = o.MaterialRef->State;
        d.Variant = o.MaterialRef->KeywordMask();
        d.Matrix = o.Matrix;
        d.Props = world->OverlayArena().View(o.Props);
        d.Queue = RenderQueue::Overlay;
        d.Sequence = o.Sequence;
        d.Scissor = o.Scissor;
        d.HasScissor = o.HasScissor;
        _items.push_back(d);
    }
    CameraPass p;
    p.Kind = PassKind::Overlay;
    p.Width = screenWidth;
    p.Height = screenHeight;
    // Maps pixels straight to the screen with the origin at the bottom left and y upward: on an
    // 800 by 600 screen, (400, 300) lands in the centre. Depths from -100 to 100 are kept. The
    // view stays the identity, so the projection alone is the combined matrix.
    p.Projection = glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight),
                              -100.0f, 100.0f);
    p.ViewProjection = p.Projection;
    p.Clear = ClearMode::Nothing;
    p.Draws = std::span<const DrawItem>(_items.data(), _items.size());
    FrameData frame;
    frame.ScreenWidth = screenWidth;
    frame.ScreenHeight = screenHeight;
    // Interface shaders receive unscaled time, unlike the camera frame, which passes game time.
    frame.Time = static_cast<float>(Time::UnscaledTime());
    frame.OverlayOnly = true;
    backend.BeginFrame(frame);
    backend.RenderPass(p);
    backend.EndFrame();
    _stats.OverlayDraws = static_cast<int>(_items.size());
    // The draws' properties are views into the overlay arena, so the overlays are cleared only
    // once the backend has ended the frame.
    world->ClearOverlays();
}

}  // namespace vesk
