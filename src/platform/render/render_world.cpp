/*
 * Collects what a scene's frame has to draw. Components register cameras, renderers and lights,
 * while game code queues mesh and overlay draws whose property values are captured into an arena
 * at the call. World draws and overlays keep separate lists, arenas and frame marks, so clearing
 * one kind leaves the other queued.
 */
#include "platform/render/render_world.h"

#include <algorithm>
#include <cstring>

#include "platform/base/errors.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

namespace vesk {
namespace {
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    // A pointer registered twice is held once, so a single Remove takes it out.
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void RemoveKeepOrder(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    // Erasing, rather than swapping in the last entry, keeps the others in registration order; an
    // unknown pointer is ignored.
    if (it != v.end()) v.erase(it);
}
}  // namespace

RenderWorld::RenderWorld(Scene&) {
    _queued.reserve(256);
    _overlays.reserve(256);
    _instances.reserve(1024);
    _cameras.reserve(8);
    _renderers.reserve(2048);
    _arena.Reserve(256, 4096);
    _overlayArena.Reserve(256, 1024);
}

void RenderWorld::ReserveFrame(std::size_t draws, std::size_t instances, std::size_t propertyEntries,
                               std::size_t propertyFloats) {
    if (draws > _queued.capacity()) _queued.reserve(draws);
    if (instances > _instances.capacity()) _instances.reserve(instances);
    _arena.Reserve(propertyEntries, propertyFloats);
}

// Clears the three stores together, because a queued draw refers to its instances and property
// values by their place in the other two. It has to run before Capture, or it would wipe the
// values just captured.
void RenderWorld::Fresh() {
    const std::int64_t f = Time::FrameCount();
    if (f != _frame) {
        _frame = f;
        _queued.clear();
        _instances.clear();
        _arena.Clear();
    }
}

void RenderWorld::DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                           const Camera* camera, const PropertySet* props, ShadowCasting casting,
                           bool receiveShadows) {
    Fresh();
    QueuedDraw d;
    d.MeshRef = &mesh;
    d.MaterialRef = &material;
    d.CameraRef = camera;
    d.Matrix = matrix;
    if (props) d.Props = _arena.Capture(props->View());
    d.Layer = layer;
    d.Casting = casting;
    d.ReceiveShadows = receiveShadows;
    d.Sequence = _sequence++;
    _queued.push_back(d);
}

InstanceData* RenderWorld::QueueInstanced(const Mesh& mesh, const Material& material, int count,
                                          const PropertySet* props, ShadowCasting casting,
                                          bool receiveShadows, int layer, const Camera* camera) {
    // Checked before anything changes, so a refused count such as 0 or 2401 leaves the queue as it
    // was.
    if (count < 1 || count > kMaxInstances)
        throw ArgumentOutOfRangeError(
            "count", std::to_string(count) + " instances (1.." + std::to_string(kMaxInstances) + ")");
    Fresh();
    QueuedDraw d;
    d.MeshRef = &mesh;
    d.MaterialRef = &material;
    d.CameraRef = camera;
    // An index and not a pointer, because growing _instances may move it. With 3 instances already
    // queued and a count of 5, the first is 3, the list grows to 8 and the caller gets the address
    // of entry 3.
    d.InstanceFirst = static_cast<std::uint32_t>(_instances.size());
    d.InstanceCount = static_cast<std::uint32_t>(count);
    if (props) d.Props = _arena.Capture(props->View());
    d.Layer = layer;
    d.Casting = casting;
    d.ReceiveShadows = receiveShadows;
    d.Sequence = _sequence++;
    _queued.push_back(d);
    _instances.resize(_instances.size() + static_cast<std::size_t>(count));
    return _instances.data() + d.InstanceFirst;
}

void RenderWorld::DrawMeshInstanced(const Mesh& mesh, const Material& material, const glm::mat4* matrices,
                                    int count, const PropertySet* props, ShadowCasting casting,
                                    bool receiveShadows, int layer, const Camera* camera,
                                    const glm::vec4* colors, const glm::vec4* data) {
    if (!matrices) throw NullReferenceError("DrawMeshInstanced: no matrices");
    InstanceData* out = QueueInstanced(mesh, material, count, props, casting, receiveShadows, layer, camera);
    // Fills the whole range before any other queue call can move the array. Copies without colours
    // become white, and those without data get zeros.
    for (int i = 0; i < count; ++i) {
        out[i].SetMatrix(matrices[i]);
        out[i].Color = colors ? colors[i] : glm::vec4(1.0f);
        out[i].Data = data ? data[i] : glm::vec4(0.0f);
    }
}

void RenderWorld::DrawOverlay(const Mesh& mesh, const Material& material, const glm::mat4& matrix,
                              const PropertySet* props, const PixelRect* scissor) {
    const std::int64_t f = Time::FrameCount();
    if (f != _overlayFrame) {
        _overlayFrame = f;
        _overlays.clear();
        _overlayArena.Clear();
    }
    OverlayDraw d;
    d.MeshRef = &mesh;
    d.MaterialRef = &material;
    d.Matrix = matrix;
    if (props) d.Props = _overlayArena.Capture(props->View());
    if (scissor) {
        d.Scissor = *scissor;
        d.HasScissor = true;
    }
    // World draws and overlays share this counter, and it is not reset between frames, so a later
    // call has the higher number until it wraps.
    d.Sequence = _sequence++;
    _overlays.push_back(d);
}

void RenderWorld::ClearQueued() {
    _queued.clear();
    _instances.clear();
    _arena.Clear();
}

void RenderWorld::ClearOverlays() {
    _overlays.clear();
    _overlayArena.Clear();
}

void RenderWorld::Add(Camera* c) {
    AddOnce(_cameras, c);
}
void RenderWorld::Remove(Camera* c) {
    RemoveKeepOrder(_cameras, c);
}
void RenderWorld::Add(MeshRenderer* r) {
    AddOnce(_renderers, r);
}
void RenderWorld::Remove(MeshRenderer* r) {
    RemoveKeepOrder(_renderers, r);
}
void RenderWorld::Add(Light* l) {
    AddOnce(_lights, l);
}
void RenderWorld::Remove(Light* l) {
    RemoveKeepOrder(_lights, l);
}

RenderWorld& Graphics::World() {
    return RenderWorld::Of(Engine::Current().ActiveScene());
}

}  // namespace vesk
