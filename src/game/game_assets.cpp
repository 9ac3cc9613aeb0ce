/*
 * Builds meshes and materials on first request and hands out the same object for each later
 * request with an equal description. A description is flattened into a text key, and the lists are
 * searched for it from the start. Callers get plain pointers and the cache keeps ownership; the
 * pointers stay valid as the lists grow, because only the owning pointers move.
 */
#include "game/game_assets.h"

#include <cstdio>

#include "platform/base/errors.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"

namespace vesk {

GameAssets& GameAssets::Current() {
    static GameAssets* assets = new GameAssets();  // lives as long as the process (the GL objects too)
    return *assets;
}

const Mesh* GameAssets::MeshFor(const std::string& generator, const MeshParams& params) {
    std::string key = generator + "|" + params.Kind;
    for (const auto& [name, value] : params.Values) {
        char buf[64];
        // Values that agree to six significant digits give the same key and so the same mesh. A
        // cube with size 2 and no kind has the key "cube||size=2".
        std::snprintf(buf, sizeof buf, "|%s=%.6g", name.c_str(), static_cast<double>(value));
        key += buf;
    }
    for (const auto& [k, mesh] : _meshes)
        if (k == key) return mesh.get();
    std::string error;
    std::unique_ptr<Mesh> mesh = MeshGenerators::Create(generator, params, &error);
    if (!mesh) throw NotSupportedError("mesh '" + generator + "': " + error);
    _meshes.emplace_back(std::move(key), std::move(mesh));
    return _meshes.back().second.get();
}

std::vector<std::string> GameAssets::ShaderNames() const {
    std::vector<std::string> names;
    for (const auto& [key, material] : _materials) {
        // The shader name is the part of the key before the first bar, so one shader used in ten
        // colours is listed once.
        std::string name = key.substr(0, key.find('|'));
        bool seen = false;
        for (const std::string& n : names) seen = seen || n == name;
        if (!seen) names.push_back(std::move(name));
    }
    return names;
}

Material* GameAssets::MaterialFor(const MaterialSpec& spec) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s|%.4f,%.4f,%.4f,%.4f|%d", spec.shader.c_str(),
                  static_cast<double>(spec.color.r), static_cast<double>(spec.color.g),
                  static_cast<double>(spec.color.b), static_cast<double>(spec.color.a),
                  spec.instancing ? 1 : 0);
    const std::string key = buf;
    for (const auto& [k, m] : _materials)
        if (k == key) return m.get();
    auto material = std::make_unique<Material>(Shader::Find(spec.shader), spec.shader);
    // The material is shared, so changing its colour later changes it for each renderer that uses
    // it.
    material->SetColor("_Color", spec.color);
    material->EnableInstancing = spec.instancing;
    _materials.emplace_back(key, std::move(material));
    return _materials.back().second.get();
}

}  // namespace vesk
