/*
 * Ties a GL backend and a render system to a host window and an engine. The backend must start
 * before the render system is built on it, and a failed start returns before the engine is
 * touched.
 */
#include "platform/render/host/window_renderer.h"

#include "platform/base/log.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/render/shader.h"

namespace vesk {

std::unique_ptr<WindowRenderer> WindowRenderer::Install(Engine& engine, SdlHost& host,
                                                        const std::string& shaderDir) {
    std::unique_ptr<WindowRenderer> r(new WindowRenderer());
    ShaderLibrary::Current().SetDirectory(shaderDir);
    std::string error;
    if (!r->_backend.Initialize(&error)) {
        Log::Error("render: " + error);
        return nullptr;
    }
    r->_system = std::make_unique<RenderSystem>(r->_backend);
    SdlHost* h = &host;
    // The source keeps the host's address, so the host must outlive the render system.
    r->_system->SetScreenSizeSource([h]() { return glm::ivec2(h->Width(), h->Height()); });
    r->_system->SetScreenSize(host.Width(), host.Height());
    // A window draws real frames: programs and driver state are made when a scene loads.
    r->_system->PrewarmScenes = true;
    r->_system->Install(engine);
    return r;
}

WindowRenderer::~WindowRenderer() = default;

}  // namespace vesk
