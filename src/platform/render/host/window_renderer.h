#pragma once
// Rendering for the SDL host (window or offscreen window): the GL backend on the host's context,
// hooked into the engine's render step, with the screen size following the window.
#include <memory>
#include <string>

#include "platform/render/gl_backend.h"
#include "platform/render/render_system.h"

namespace vesk {

class Engine;
class SdlHost;

class WindowRenderer {
public:
    /// Sets the shader folder, starts the GL backend on the host's (open) context and installs
    /// the render steps. Null with a logged reason when GL cannot run.
    static std::unique_ptr<WindowRenderer> Install(Engine& engine, SdlHost& host,
                                                   const std::string& shaderDir);
    ~WindowRenderer();

    GlBackend& Backend() { return _backend; }
    RenderSystem& System() { return *_system; }

private:
    WindowRenderer() = default;
    GlBackend _backend;
    std::unique_ptr<RenderSystem> _system;
};

}  // namespace vesk
