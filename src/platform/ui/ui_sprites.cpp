#include "platform/ui/ui_sprites.h"

#include <filesystem>

namespace vesk {

UiSprites& UiSprites::Current() {
    static UiSprites* sprites = new UiSprites();
    return *sprites;
}

bool UiSprites::Get(std::string_view path, Sprite& out, std::string* error) {
    const std::string key(path);
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        std::filesystem::path full(key);
        if (full.is_relative() && !_dir.empty()) full = std::filesystem::path(_dir) / full;
        std::unique_ptr<UiTexture> tex = UiTexture::LoadFile(full.string(), error);
        if (!tex) return false;
        it = _textures.emplace(key, std::move(tex)).first;
    }
    out = Sprite::Of(*it->second);
    return true;
}

std::string UiSprites::PathOf(const Sprite& sprite) const {
    for (const auto& [path, tex] : _textures)
        if (tex.get() == sprite.Texture) return path;
    return {};
}

}  // namespace vesk
