#pragma once
// One chapter of the game: the hero to play it with, the wave spawner that carries its waves and
// final boss, and the look of its ground.
#include <string>

#include <glm/vec4.hpp>

namespace vesk {

/// A material made by the game's asset cache: a shader of the library and its colour.
struct MaterialSpec {
    std::string shader = "lit";
    glm::vec4 color{1.0f};
    /// Renderers sharing the material and a mesh draw as one instanced draw.
    bool instancing = true;
};

struct Chapter {
    /// Player template id.
    int player = -1;
    /// Wave-spawner template id.
    int spawnManager = -1;
    MaterialSpec groundMaterial;
};

}  // namespace vesk
