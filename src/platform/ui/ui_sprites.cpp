/*
 * Loads textures on first request and answers later ones from a map, failures included. The map is
 * keyed by the path as given, so two spellings of one file load twice.
 */
#include "platform/ui/ui_sprites.h"

#include <filesystem>
#include <iterator>

namespace vesk {

UiSprites& UiSprites::Current() {
    // Never deleted, so the textures are not destroyed during static destruction at exit.
    static UiSprites* sprites = new UiSprites();
    return *sprites;
}

bool UiSprites::Get(std::string_view path, Sprite& out, std::string* error) {
    auto it = _textures.find(path);
    if (it == _textures.end()) {
        const std::string key(path);
        std::filesystem::path full(key);
        if (full.is_relative() && !_dir.empty()) full = std::filesystem::path(_dir) / full;
        std::unique_ptr<UiTexture> tex = UiTexture::LoadFile(full.string(), error);
        it = _textures.emplace(key, std::move(tex)).first;
    } else if (!it->second && error) {
        *error = std::string(path) + ": could not be read";
    }
    if (!it->second) return false;
    out = Sprite::Of(*it->second);
    return true;
}

void UiSprites::ForgetMisses() {
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    for (auto it = _textures.begin(); it != _textures.end();)
        it = it->second ? std::next(it) : _textures.erase(it);
}

std::string UiSprites::PathOf(const Sprite& sprite) const {
    for (const auto& [path, tex] : _textures)
        if (tex && tex.get() == sprite.Texture) return path;
    return {};
}

}  // namespace vesk
