#pragma once
// Where code that renders into off-screen targets shows them for inspection: a development view
// lists (target, label) pairs and draws them on request. Producers below the view's folder reach
// it through the current display, which is null unless a development view is running.
#include <string_view>

namespace vesk {

class Texture;

class ITextureDebugDisplay {
public:
    virtual ~ITextureDebugDisplay() = default;
    virtual void AddTexture(const Texture* texture, std::string_view label) = 0;
    /// Drops every entry of `texture` (before the texture goes away).
    virtual void RemoveTexture(const Texture* texture) = 0;
    virtual void Clear() = 0;

    static ITextureDebugDisplay* Current() { return s_current; }
    static void SetCurrent(ITextureDebugDisplay* display) { s_current = display; }
    /// Unsets the current display only when it is `display` (a newer one stays).
    static void ResetCurrent(const ITextureDebugDisplay* display) {
        if (s_current == display) s_current = nullptr;
    }

private:
    static inline ITextureDebugDisplay* s_current = nullptr;
};

}  // namespace vesk
