#pragma once
// The images the interface shows, loaded once by path below the assets folder ("ui/icons/coin.png")
// and kept for the process. Content files name sprites by these paths.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/ui_texture.h"

namespace vesk {

class UiSprites {
public:
    static UiSprites& Current();

    void SetDirectory(std::string assetsDir) { _dir = std::move(assetsDir); }
    const std::string& Directory() const { return _dir; }
    /// The whole image at `path` (relative to the folder, or absolute); false with `error` set
    /// when it cannot be read.
    bool Get(std::string_view path, Sprite& out, std::string* error = nullptr);
    /// The path a sprite's texture was loaded from; empty for textures made in code.
    std::string PathOf(const Sprite& sprite) const;
    void Clear() { _textures.clear(); }
    /// Calls `f` with every texture loaded so far.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [path, texture] : _textures)
            if (texture) f(*texture);
    }

private:
    std::string _dir;
    std::unordered_map<std::string, std::unique_ptr<UiTexture>> _textures;
};

}  // namespace vesk
