/*
 * Sets the process-wide interface hooks, then ties the interface drawing of a window to an engine.
 * With dev on, the constructor also sets up the shared DebugUi, and the destructor shuts it down.
 */
#include "app/interface_wiring.h"

#include "core/vesk_extension.h"
#include "platform/render/gl_backend.h"
#include "platform/scene/engine.h"
#include "platform/ui/debug/debug_ui.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_sprites.h"
#include "platform/ui/ui_system.h"

namespace vesk {

void PrepareInterface(const std::filesystem::path& assets) {
    FontLibrary::SetAssetsDir(assets.string());
    UiSprites::Current().SetDirectory(assets.string());
    VeskExtension::SetPointerOverUIHook([] {
        // HasCurrent is asked first, so the hook answers false while there is no engine instead of
        // reaching for its scene.
        return Engine::HasCurrent() && UiSystem::Of(Engine::Current().ActiveScene()).IsPointerOverUi();
    });
}

InterfaceRuntime::InterfaceRuntime(Engine& engine, GlBackend& gl, const std::filesystem::path& assets,
                                   bool dev)
    : _debug(dev) {
    _ui.Install(engine);
    DebugUi& d = DebugUi::Current();
    d.SetEnabled(dev);
    if (dev) {
        d.SetFontPath((assets / "fonts" / "wqy-microhei.ttc").string());
        // The resolver holds gl by reference, so gl must outlive its use.
        d.SetTextureResolver([&gl](const Texture& t) { return gl.NativeTexture(t); });
        d.Install(engine);
    }
}

void InterfaceRuntime::Prepare(Engine& engine) {
    UiSystem::Of(engine.ActiveScene()).PrepareGlyphs();
}

InterfaceRuntime::~InterfaceRuntime() {
    if (_debug) {
        DebugUi::Current().SetEnabled(false);
        DebugUi::Current().Shutdown();
    }
}

}  // namespace vesk
