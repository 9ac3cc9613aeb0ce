/*
 * Shows registered textures on the debug overlay, as a grid or one at a time. Other code adds and
 * removes entries, OnCreate makes this instance the current display, and OnUpdate lets the keys
 * change the visibility, zoom, alpha and selection. The overlay callback reads that state: Layout
 * computes the rectangles, then DrawTargets draws each texture with its label.
 */
#include "diagnostics/texture_debug_display.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/debug/debug_ui.h"

namespace vesk {

// The view settings are copied, but not the texture list or the callback token, so a copy starts
// without entries.
TextureDebugDisplay::TextureDebugDisplay(const TextureDebugDisplay& other)
    : VeskComponent(other),
      ITextureDebugDisplay(other),
      ToggleKey(other.ToggleKey),
      _display(other._display),
      _zoomLevel(other._zoomLevel),
      _zoomedIndex(other._zoomedIndex),
      _showAlpha(other._showAlpha) {}

TextureDebugDisplay::~TextureDebugDisplay() {
    ResetCurrent(this);
}

void TextureDebugDisplay::AddTexture(const Texture* texture, std::string_view label) {
    // Only the pointer is kept, so the texture must be removed here before it is destroyed. A null
    // texture is accepted and shows just its label.
    _textures.push_back({texture, std::string(label)});
}

void TextureDebugDisplay::RemoveTexture(const Texture* texture) {
    // Removes every entry of the texture, even if it was added more than once under different
    // labels.
    std::erase_if(_textures, [texture](const Entry& e) { return e.Target == texture; });
}

void TextureDebugDisplay::Clear() {
    _textures.clear();
}

void TextureDebugDisplay::OnCreate() {
    SetCurrent(this);
}

void TextureDebugDisplay::OnDestroy() {
    ResetCurrent(this);
    _textures.clear();
}

void TextureDebugDisplay::OnEnable() {
    _guiToken = DebugUi::Current().OnGui().Add([this](DebugUi& ui) { DrawGui(ui); });
}

void TextureDebugDisplay::OnDisable() {
    if (_guiToken) DebugUi::Current().OnGui().Remove(_guiToken);
    _guiToken = 0;
}

void TextureDebugDisplay::OnUpdate() {
    HandleKeys(Input::Current());
}

void TextureDebugDisplay::SetZoomLevel(int level) {
    _zoomLevel = std::clamp(level, 0, MaxZoomLevel);
}

void TextureDebugDisplay::HandleKeys(const Input& input) {
    if (input.GetKeyDown(ToggleKey)) Toggle();
    // While hidden or without textures only the toggle key works. This check also guarantees that
    // n below is at least 1, which the remainders need.
    if (!_display || _textures.empty()) return;
    if (input.GetKeyDown(Key::O)) _showAlpha = !_showAlpha;
    if (input.GetKeyDown(Key::Up)) SetZoomLevel(_zoomLevel + 1);
    if (input.GetKeyDown(Key::Down)) SetZoomLevel(_zoomLevel - 1);
    if (_zoomLevel != MaxZoomLevel) return;
    const int n = static_cast<int>(_textures.size());
    // The list may have shrunk since the index was chosen.
    _zoomedIndex = std::min(_zoomedIndex, n - 1);
    if (input.GetKeyDown(Key::Right)) _zoomedIndex = (_zoomedIndex + 1) % n;
    // Adding n first keeps the value from going negative: from index 0 of 4 it is 3 % 4, the last
    // entry.
    if (input.GetKeyDown(Key::Left)) _zoomedIndex = (_zoomedIndex + n - 1) % n;
}

void TextureDebugDisplay::Layout(int count, int zoomLevel, int zoomedIndex, glm::vec2 screen,
                                 std::vector<Placement>& out) {
    out.clear();
    if (count <= 0) return;
    // Level 0 uses half the width and half the height, the top-left quarter of the screen.
    const glm::vec2 area = zoomLevel >= 1 ? screen : screen * 0.5f;
    if (zoomLevel >= MaxZoomLevel) {
        // The index is clamped here too, since the list can shrink between the key handling and
        // the drawing.
        out.push_back({std::clamp(zoomedIndex, 0, count - 1), glm::vec4(0.0f, 0.0f, area.x, area.y)});
        return;
    }
    // The column count is the rounded-down square root and the rows are rounded up to fit the
    // rest. Five textures give 2 columns and 3 rows; on a full 1080 x 1920 area the divisor is 3
    // and a cell is 360 x 640.
    const int columns = std::max(1, static_cast<int>(std::floor(std::sqrt(static_cast<double>(count)))));
    const int rows = (count + columns - 1) / columns;
    // Same aspect as the area: the larger of the two counts decides the cell size.
    const glm::vec2 cell = area / static_cast<float>(std::max(columns, rows));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 origin =
            cell * glm::vec2(static_cast<float>(i % columns), static_cast<float>(i / columns));
        // Leaves a one-pixel margin on each side, so a 360 x 640 cell holds a 358 x 638 rectangle.
        // The lower limit of 0 keeps tiny cells from getting a negative size.
        out.push_back({i, glm::vec4(origin.x + 1.0f, origin.y + 1.0f, std::max(0.0f, cell.x - 2.0f),
                                    std::max(0.0f, cell.y - 2.0f))});
    }
}

void TextureDebugDisplay::DrawGui(DebugUi& ui) {
    // The button comes last so that it stays on top of the targets and can be clicked.
    if (_display && !_textures.empty()) DrawTargets(ui);
    // The targets of this pass are already drawn by now, so a click shows its effect at the next
    // one.
    if (ui.Button(glm::vec4(0, 0, 100, 100), "Toggle Debug")) Toggle();
}

void TextureDebugDisplay::DrawTargets(DebugUi& ui) {
    // The placements are recomputed from the current list on each draw, so their indices are valid
    // in the loop below, and the vector's storage is reused.
    Layout(static_cast<int>(_textures.size()), _zoomLevel, _zoomedIndex,
           glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())), _placements);
    for (const Placement& p : _placements) {
        const Entry& e = _textures[static_cast<std::size_t>(p.Index)];
        if (e.Target) ui.DrawTexture(p.Rect, *e.Target, _showAlpha);
        ui.Label(glm::vec4(p.Rect.x + 2.0f, p.Rect.y + 2.0f, p.Rect.z, LabelFontSize + 4.0f), e.Label,
                 LabelFontSize, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    }
}

}  // namespace vesk
