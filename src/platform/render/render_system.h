#pragma once
// Hooks rendering into the engine's render step: cameras at RenderOrder::Cameras, the interface
// draws at RenderOrder::OverlayFlush (after the interface queued them, before the debug interface).
// The backend is any IRenderBackend: the GL one in the game, a recorder in tests.
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/render_pipeline.h"

namespace vesk {

class Engine;
class Scene;

namespace RenderOrder {
inline constexpr int Cameras = 0;
/// The interface toolkit's render step (queues overlay draws).
inline constexpr int Interface = 100;
inline constexpr int OverlayFlush = 150;
/// The debug interface draws straight through GL after the overlays.
inline constexpr int DebugInterface = 200;
}  // namespace RenderOrder

class RenderSystem {
public:
    explicit RenderSystem(IRenderBackend& backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Adds the two render steps to `engine`. The steps do nothing once this system is gone.
    void Install(Engine& engine);
    /// Where the screen size comes from each frame (the window); default: a fixed size.
    void SetScreenSizeSource(std::function<glm::ivec2()> source) { _sizeSource = std::move(source); }
    void SetScreenSize(int width, int height);

    /// One frame's camera rendering of the engine's active scene (what the first step runs).
    void RenderCameras(Engine& engine);
    void RenderOverlays(Engine& engine);
    /// Prepares what the engine's active scene can draw (RenderPipeline::Prewarm). With
    /// PrewarmScenes the camera step does it by itself for each newly loaded scene before drawing
    /// it; calling it right after the load keeps that work out of the first frame.
    void Prewarm(Engine& engine);
    bool PrewarmScenes = false;

    RenderPipeline& Pipeline() { return _pipeline; }
    IRenderBackend& Backend() { return _backend; }

private:
    void UpdateScreen();
    IRenderBackend& _backend;
    RenderPipeline _pipeline;
    std::function<glm::ivec2()> _sizeSource;
    glm::ivec2 _size{540, 960};
    std::shared_ptr<RenderSystem*> _alive;
    const Scene* _prepared = nullptr;
};

}  // namespace vesk
