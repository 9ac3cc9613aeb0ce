#pragma once
// An on-screen viewer of off-screen render targets on the debug overlay. I shows and hides it (as
// does its "Toggle Debug" button); while shown, O switches the targets' alpha on and off, the up
// and down arrows step the zoom level (0: a grid over the top-left quarter of the screen, 1: a
// grid over the whole screen, 2: one target over the whole screen) and, at level 2, the right and
// left arrows step through the targets. While it exists it is the current ITextureDebugDisplay, so
// renderers put their targets on it when they make them.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/i_texture_debug_display.h"
#include "core/vesk_component.h"
#include "platform/input/input.h"

namespace vesk {

class TextureDebugDisplay final : public VeskComponent, public ITextureDebugDisplay {
    VESK_COMPONENT(TextureDebugDisplay)
public:
    static constexpr int MaxZoomLevel = 2;
    static constexpr float LabelFontSize = 14;
    /// Shows and hides the viewer (in a run, I is also a development key of the hero's).
    Key ToggleKey = Key::I;

    struct Entry {
        const Texture* Target = nullptr;
        std::string Label;
    };
    /// Where one target is drawn: (x, y, width, height) in pixels from the top-left.
    struct Placement {
        int Index = 0;
        glm::vec4 Rect{0.0f};
    };

    TextureDebugDisplay() = default;
    /// A copy keeps the view state, not the list (that belongs to the renderers of the original).
    TextureDebugDisplay(const TextureDebugDisplay& other);
    ~TextureDebugDisplay() override;

    void AddTexture(const Texture* texture, std::string_view label) override;
    void RemoveTexture(const Texture* texture) override;
    void Clear() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    /// The per-frame key handling on the given input.
    void HandleKeys(const Input& input);
    void Toggle() { _display = !_display; }
    void SetDisplayed(bool displayed) { _display = displayed; }
    /// Clamped to 0..MaxZoomLevel.
    void SetZoomLevel(int level);

    bool Displayed() const { return _display; }
    int ZoomLevel() const { return _zoomLevel; }
    int ZoomedIndex() const { return _zoomedIndex; }
    bool ShowAlpha() const { return _showAlpha; }
    const std::vector<Entry>& Textures() const { return _textures; }

    /// Where `count` targets go at `zoomLevel` on a screen of `screen` pixels: at level 2 the one
    /// at `zoomedIndex` over the whole screen; otherwise a grid of ⌊√n⌋ columns and ⌈n / columns⌉
    /// rows whose cells keep the drawing area's aspect ratio, each target 2 pixels smaller than its
    /// cell. `out` is emptied first (its storage reused).
    static void Layout(int count, int zoomLevel, int zoomedIndex, glm::vec2 screen,
                       std::vector<Placement>& out);

private:
    void DrawGui(class DebugUi& ui);
    void DrawTargets(DebugUi& ui);

    std::vector<Entry> _textures;
    std::vector<Placement> _placements;
    bool _display = false;
    int _zoomLevel = 0;
    int _zoomedIndex = 0;
    bool _showAlpha = false;
    unsigned _guiToken = 0;
};

}  // namespace vesk
