#pragma once
// The per-scene render lists: the cameras, renderers and lights that are active, the draws queued
// for this frame and the interface (overlay) draws. Game code queues through Graphics or here.
//
// A queued draw keeps a copy of its property set's values taken at the call, so the set may be
// cleared and refilled for the next draw. Queued draws are drawn by the frame's render step and
// then dropped; a draw queued in a frame that renders nothing is dropped when the next frame
// queues its first draw. Storage is kept between frames.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/base/callback_list.h"
#include "platform/render/draw_types.h"
#include "platform/render/property_set.h"
#include "platform/scene/scene.h"

namespace vesk {

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;

struct QueuedDraw {
    const Mesh* MeshRef = nullptr;
    const Material* MaterialRef = nullptr;
    const Camera* CameraRef = nullptr;  ///< null: every camera whose mask has the layer
    glm::mat4 Matrix{1.0f};
    std::uint32_t InstanceFirst = 0;
    std::uint32_t InstanceCount = 0;  ///< 0: not instanced
    PropertyArena::Range Props;
    int Layer = 0;
    ShadowCasting Casting = ShadowCasting::On;
    bool ReceiveShadows = true;
    std::uint32_t Sequence = 0;
};

struct OverlayDraw {
    const Mesh* MeshRef = nullptr;
    const Material* MaterialRef = nullptr;
    glm::mat4 Matrix{1.0f};
    PropertyArena::Range Props;
    PixelRect Scissor;
    bool HasScissor = false;
    std::uint32_t Sequence = 0;
};

/// Scene-wide look: ambient light and the sky background.
struct RenderSettings {
    glm::vec4 AmbientColor{0.38f, 0.40f, 0.45f, 1.0f};
    glm::vec4 SkyZenithColor{0.22f, 0.42f, 0.70f, 1.0f};
    glm::vec4 SkyHorizonColor{0.62f, 0.74f, 0.86f, 1.0f};
};

class RenderWorld : public SceneService {
public:
    static constexpr int kMaxInstances = 2400;

    explicit RenderWorld(Scene& scene);
    static RenderWorld& Of(Scene& scene) { return scene.GetService<RenderWorld>(); }

    /// A mesh drawn once with `matrix`; `camera` null draws it for every camera whose mask has
    /// `layer`. `props` is copied now (may be null).
    void DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                  const Camera* camera = nullptr, const PropertySet* props = nullptr,
                  ShadowCasting casting = ShadowCasting::On, bool receiveShadows = true);
    /// One instanced draw of `count` (1..kMaxInstances, else ArgumentOutOfRangeError "count")
    /// copies; per-instance colours and data are optional.
    void DrawMeshInstanced(const Mesh& mesh, const Material& material, const glm::mat4* matrices, int count,
                           const PropertySet* props = nullptr, ShadowCasting casting = ShadowCasting::On,
                           bool receiveShadows = true, int layer = 0, const Camera* camera = nullptr,
                           const glm::vec4* colors = nullptr, const glm::vec4* data = nullptr);
    /// An instanced draw whose instance data the caller writes into the returned array (count
    /// entries, valid until the next queue call), avoiding a copy.
    InstanceData* QueueInstanced(const Mesh& mesh, const Material& material, int count,
                                 const PropertySet* props, ShadowCasting casting, bool receiveShadows,
                                 int layer, const Camera* camera);
    /// An interface draw in screen pixels (origin bottom left) drawn after the cameras, in the
    /// order queued, without depth. Queue during the late steps or in a render step before
    /// RenderOrder::OverlayFlush.
    void DrawOverlay(const Mesh& mesh, const Material& material, const glm::mat4& matrix = glm::mat4(1.0f),
                     const PropertySet* props = nullptr, const PixelRect* scissor = nullptr);

    RenderSettings Settings;
    /// Called right before the cameras render, to queue the frame's generated draws (animation
    /// instancing, particles).
    CallbackList<>& PreRender() { return _preRender; }

    // Registration (the components do it when enabled and disabled).
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(Light* l);
    void Remove(Light* l);
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<MeshRenderer*>& Renderers() const { return _renderers; }
    const std::vector<Light*>& Lights() const { return _lights; }

    // Frame data (read by the pipeline).
    const std::vector<QueuedDraw>& Queued() const { return _queued; }
    const std::vector<OverlayDraw>& Overlays() const { return _overlays; }
    std::vector<InstanceData>& Instances() { return _instances; }
    const PropertyArena& Arena() const { return _arena; }
    const PropertyArena& OverlayArena() const { return _overlayArena; }
    /// Drops the queued world draws (after the cameras rendered) and the overlay draws (after
    /// they were drawn).
    void ClearQueued();
    void ClearOverlays();
    /// Room for a frame of at least this many queued draws, instances, and captured property
    /// entries and floats, for callers that know their peak at start (it never shrinks).
    void ReserveFrame(std::size_t draws, std::size_t instances, std::size_t propertyEntries,
                      std::size_t propertyFloats);

private:
    void Fresh();
    std::vector<Camera*> _cameras;
    std::vector<MeshRenderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<QueuedDraw> _queued;
    std::vector<OverlayDraw> _overlays;
    std::vector<InstanceData> _instances;
    PropertyArena _arena;
    PropertyArena _overlayArena;
    CallbackList<> _preRender;
    std::int64_t _frame = -1;
    std::int64_t _overlayFrame = -1;
    std::uint32_t _sequence = 0;
};

/// Queue shortcuts on the active scene's render world.
class Graphics {
public:
    static RenderWorld& World();
    static void DrawMesh(const Mesh& mesh, const glm::mat4& matrix, const Material& material, int layer,
                         const Camera* camera = nullptr, const PropertySet* props = nullptr,
                         ShadowCasting casting = ShadowCasting::On, bool receiveShadows = true) {
        World().DrawMesh(mesh, matrix, material, layer, camera, props, casting, receiveShadows);
    }
    static void DrawMeshInstanced(const Mesh& mesh, const Material& material, const glm::mat4* matrices,
                                  int count, const PropertySet* props = nullptr,
                                  ShadowCasting casting = ShadowCasting::On, bool receiveShadows = true,
                                  int layer = 0, const Camera* camera = nullptr) {
        World().DrawMeshInstanced(mesh, material, matrices, count, props, casting, receiveShadows, layer,
                                  camera);
    }
    static void DrawOverlay(const Mesh& mesh, const Material& material,
                            const glm::mat4& matrix = glm::mat4(1.0f), const PropertySet* props = nullptr,
                            const PixelRect* scissor = nullptr) {
        World().DrawOverlay(mesh, material, matrix, props, scissor);
    }
    /// Instanced drawing is always available (OpenGL ES 3.0).
    static bool SupportsInstancing() { return true; }
};

}  // namespace vesk
