#pragma once
// Turns a scene's render lists into backend passes: the shadow map of the scene's light, then one
// pass per camera in draw order, then (in a later render step) the interface draws. It culls by
// layer mask and view frustum, applies replacement shaders, batches renderers whose material allows
// instancing, sorts by queue (far to near from the transparent queue on), and adds the debug lines
// to the main camera's pass. Per-frame lists keep their storage.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/draw_source.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_world.h"

namespace vesk {

class Scene;

struct RenderStats {
    int Cameras = 0;
    int Draws = 0;      ///< draw items handed to the backend, shadow pass included
    int Instances = 0;  ///< instances in instanced draws
    int Culled = 0;     ///< renderers left out by the frustum test
    int ShadowDraws = 0;
    int OverlayDraws = 0;
    int DebugLines = 0;
};

class RenderPipeline {
public:
    RenderPipeline();
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    /// The frame's camera rendering: pre-render hooks, shadow map, cameras. Drops the queued draws.
    void RenderCameras(Scene& scene, IRenderBackend& backend, int screenWidth, int screenHeight);
    /// The interface draws queued this frame, over the screen. Drops them.
    void RenderOverlays(Scene& scene, IRenderBackend& backend, int screenWidth, int screenHeight);

    /// Draws every kind of draw the scene may issue (its renderers, active or not, the templates'
    /// and the process-wide sources' draws) once in each pass it can appear in (shadow map,
    /// every camera with its replacement shader, the interface), with degenerate geometry, so that
    /// programs and the driver's state variants exist before the first frame. Returns the number
    /// of draw kinds; nothing visible remains once a frame clears the screen.
    int Prewarm(Scene& scene, IRenderBackend& backend, int screenWidth, int screenHeight);

    const RenderStats& Stats() const { return _stats; }

    /// Frustum culling of renderers (on by default).
    bool FrustumCulling = true;

private:
    struct RendererInfo;
    struct PassRange {
        CameraPass Pass;
        std::size_t First = 0;
        std::size_t Count = 0;
    };
    void Prepare(RenderWorld& world);
    bool BuildShadowPass(RenderWorld& world, const Camera* focus, LightData& light, PassRange& out);
    void BuildCameraPass(RenderWorld& world, const Camera& cam, bool shadowsOn, PassRange& out);
    void AddRenderers(RenderWorld& world, const std::uint32_t mask, const std::array<Plane, 6>* frustum,
                      bool shadowPass, const Camera* cam, const glm::vec3& eye, bool shadowsOn);
    /// The draws queued this frame for the pass (after its renderers), filtered like them.
    void AddQueued(RenderWorld& world, const std::uint32_t mask, bool shadowPass, const Camera* cam,
                   const glm::vec3& eye, bool shadowsOn);
    void AddDebugLines(const Camera& cam);
    void SortRange(std::size_t first);

    std::vector<const Camera*> _cameras;
    std::vector<RendererInfo> _renderers;
    std::vector<DrawItem> _items;
    std::vector<PassRange> _passes;
    std::vector<int> _batchMembers;
    struct Batch {
        const Mesh* MeshRef;
        const Material* MaterialRef;
        bool Receive;
        int Count;
        int Layer;
    };
    std::vector<Batch> _batches;
    std::vector<int> _batchOf;
    std::unique_ptr<Mesh> _lineMesh;
    std::unique_ptr<Material> _lineMaterial;
    bool _lineShaderMissing = false;
    RenderStats _stats;
};

/// The keyword bits of `shader` that are among `enabledIds`.
std::uint32_t KeywordMaskFor(const Shader& shader, const std::vector<int>& enabledIds);

}  // namespace vesk
