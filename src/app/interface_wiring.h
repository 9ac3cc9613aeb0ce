#pragma once
// Connects the interface toolkit to the game: where fonts and sprites are, the "is the pointer over
// the interface" answer the menus ask for, and the interface and debug-interface drawing of a window.
#include <filesystem>

#include "platform/ui/render/ui_renderer.h"

namespace vesk {

class Engine;
class GlBackend;

/// Call once before content is loaded.
void PrepareInterface(const std::filesystem::path& assets);

/// The interface drawing (and, with `dev`, the debug interface) of one GL window. Make it after the
/// window's renderer and destroy it before that renderer: the debug interface frees its GL objects.
class InterfaceRuntime {
public:
    InterfaceRuntime(Engine& engine, GlBackend& gl, const std::filesystem::path& assets, bool dev);
    ~InterfaceRuntime();
    /// Makes the glyphs of the active scene's interface texts, and of the digits at the sizes in
    /// use, and sizes the text layout buffers, so that play rasterises nothing.
    void Prepare(Engine& engine);
    InterfaceRuntime(const InterfaceRuntime&) = delete;
    InterfaceRuntime& operator=(const InterfaceRuntime&) = delete;

private:
    UiRenderer _ui;
    bool _debug;
};

}  // namespace vesk
