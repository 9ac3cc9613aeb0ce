#pragma once
// The development overlay, on Dear ImGui: labels with a font size and colour, buttons, and textures
// drawn into a rectangle (scaled to fit, with or without their alpha). Off unless the app enables
// it (the --dev flag). Code that draws adds a callback to OnGui; the debug render step (after the
// interface) runs them inside an ImGui frame fed from the engine's input. Rectangles are screen
// pixels with the origin at the top-left corner, as debug layouts are written.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/base/callback_list.h"

namespace vesk {

class Engine;
class Texture;

class DebugUi {
public:
    static DebugUi& Current();

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    /// Adds the debug render step to `engine`; the step does nothing once disabled.
    void Install(Engine& engine);
    /// Drawing callbacks, run once per frame while enabled.
    CallbackList<DebugUi&>& OnGui() { return _onGui; }

    /// One debug frame at the given screen size and unscaled step (what the render step runs).
    /// Makes the ImGui context and GL objects on first use: needs a current OpenGL ES 3 context.
    void RenderFrame(int screenWidth, int screenHeight, float deltaTime);
    /// Frees the GL objects and the ImGui context (while the GL context is still current).
    void Shutdown();
    bool Initialized() const { return _initialized; }

    // Drawing; valid inside OnGui callbacks. `rect` is (x, y, width, height) from the top-left.
    void Label(const glm::vec4& rect, std::string_view text, float fontSize = 24.0f,
               const glm::vec4& color = glm::vec4(1.0f));
    /// True in the frame the button is clicked.
    bool Button(const glm::vec4& rect, std::string_view label);
    /// A GL texture of the given size, scaled to fit the rectangle and centred; without alpha the
    /// texture's colour is drawn opaque.
    void DrawTexture(const glm::vec4& rect, unsigned glTexture, int width, int height, bool withAlpha);
    /// A render texture: its GL name comes from the resolver the app set (the GL backend's).
    void DrawTexture(const glm::vec4& rect, const Texture& texture, bool withAlpha);
    void SetTextureResolver(std::function<unsigned(const Texture&)> resolver) {
        _resolver = std::move(resolver);
    }

    /// Where the font file is looked for (the game's wqy-microhei; the built-in font otherwise).
    void SetFontPath(std::string path) { _fontPath = std::move(path); }

private:
    DebugUi() = default;
    bool Init();
    void FeedInput(int screenWidth, int screenHeight, float deltaTime);

    bool _enabled = false;
    bool _initialized = false;
    bool _failed = false;
    int _buttonSerial = 0;
    int _screenHeight = 0;
    CallbackList<DebugUi&> _onGui;
    std::function<unsigned(const Texture&)> _resolver;
    std::string _fontPath;
};

}  // namespace vesk
