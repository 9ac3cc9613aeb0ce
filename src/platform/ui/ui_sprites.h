#pragma once
// The images the interface shows, loaded once by path below the assets folder ("ui/icons/coin.png")
// and kept for the process. Content files name sprites by these paths.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/ui_texture.h"

namespace vesk {

class UiSprites {
public:
    static UiSprites& Current();

    void SetDirectory(std::string assetsDir) {
        _dir = std::move(assetsDir);
        ForgetMisses();
    }
    const std::string& Directory() const { return _dir; }
    /// The whole image at `path` (relative to the folder, or absolute); false with `error` set
    /// when it cannot be read. A path that could not be read is not tried again (screens ask for
    /// their icons each time they open) until the folder changes or the cache is cleared.
    bool Get(std::string_view path, Sprite& out, std::string* error = nullptr);
    /// The path a sprite's texture was loaded from; empty for textures made in code.
    std::string PathOf(const Sprite& sprite) const;
    void Clear() { _textures.clear(); }
    /// Lets the paths that could not be read be tried again.
    void ForgetMisses();
    /// Calls `f` with every texture loaded so far.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [path, texture] : _textures)
            if (texture) f(*texture);
    }

private:
    /// Looks paths up without making a string of them.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string _dir;
    // A null texture marks a path that could not be read.
    std::unordered_map<std::string, std::unique_ptr<UiTexture>, PathHash, std::equal_to<>> _textures;
};

}  // namespace vesk
