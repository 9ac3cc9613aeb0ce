#pragma once
// The meshes and materials that content describes by generator and colour, made once per process
// and shared by every template, clone and scene that asks for the same description (shared
// materials let equal renderers draw as one instanced draw).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/chapter.h"
#include "platform/render/mesh_generators.h"

namespace vesk {

class Mesh;
class Material;

class GameAssets {
public:
    static GameAssets& Current();

    /// The mesh of a generator with parameters; NotSupportedError naming the problem when the
    /// generator refuses them.
    const Mesh* MeshFor(const std::string& generator, const MeshParams& params);
    /// The material of a shader and colour (the shader may be missing headless: then the material
    /// has none and draws nothing).
    Material* MaterialFor(const MaterialSpec& spec);
    int MeshCount() const { return static_cast<int>(_meshes.size()); }
    int MaterialCount() const { return static_cast<int>(_materials.size()); }
    /// The shaders named by the materials made so far, each once.
    std::vector<std::string> ShaderNames() const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<Mesh>>> _meshes;
    std::vector<std::pair<std::string, std::unique_ptr<Material>>> _materials;
};

}  // namespace vesk
