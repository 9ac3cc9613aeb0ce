/*
 * Connects the render pipeline to an engine through two render steps, the cameras first and the
 * queued interface draws later in the same frame. The camera step refreshes the screen size, and
 * the overlay step then reuses that size without asking the source again. With prewarming on, the
 * camera step also prepares a scene that differs from the last one prepared.
 */
#include "platform/render/render_system.h"

#include "platform/render/screen.h"
#include "platform/scene/engine.h"

namespace vesk {

RenderSystem::RenderSystem(IRenderBackend& backend)
    : _backend(backend), _alive(std::make_shared<RenderSystem*>(this)) {}

RenderSystem::~RenderSystem() {
    *_alive = nullptr;
}

void RenderSystem::Install(Engine& engine) {
    // The steps share ownership of the cell the destructor nulls, so they can still test it
    // afterwards.
    std::shared_ptr<RenderSystem*> alive = _alive;
    Engine* e = &engine;
    engine.AddRenderStep(RenderOrder::Cameras, [alive, e]() {
        if (*alive) (*alive)->RenderCameras(*e);
    });
    engine.AddRenderStep(RenderOrder::OverlayFlush, [alive, e]() {
        if (*alive) (*alive)->RenderOverlays(*e);
    });
}

void RenderSystem::SetScreenSize(int width, int height) {
    _size = {width, height};
    Screen::SetSize(width, height);
}

void RenderSystem::UpdateScreen() {
    if (_sizeSource) _size = _sizeSource();
    Screen::SetSize(_size.x, _size.y);
}

void RenderSystem::Prewarm(Engine& engine) {
    UpdateScreen();
    _prepared = &engine.ActiveScene();
    _pipeline.Prewarm(engine.ActiveScene(), _backend, Screen::Width(), Screen::Height());
}

void RenderSystem::RenderCameras(Engine& engine) {
    if (PrewarmScenes && &engine.ActiveScene() != _prepared) Prewarm(engine);
    UpdateScreen();
    _pipeline.RenderCameras(engine.ActiveScene(), _backend, Screen::Width(), Screen::Height());
}

void RenderSystem::RenderOverlays(Engine& engine) {
    _pipeline.RenderOverlays(engine.ActiveScene(), _backend, Screen::Width(), Screen::Height());
}

}  // namespace vesk
