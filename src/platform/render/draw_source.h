#pragma once
// What a component or system may draw, listed before it draws it, so that the renderer can make
// every program and driver state a scene needs while the scene loads instead of at a first draw.
// Renderers, particle systems and animation instancing list their draws; a process-wide source
// (the interface drawing) registers with DrawSources.
#include <vector>

#include "platform/render/draw_types.h"

namespace vesk {

class Material;
class Mesh;
class Scene;
class Texture;

/// One kind of draw: a mesh with a material (and the textures of `Props`, when given), as it is
/// issued at run time.
struct DrawPrototype {
    const Mesh* MeshRef = nullptr;
    const Material* MaterialRef = nullptr;
    /// A texture the draws bind besides the material's (the driver's code depends on its format).
    const char* TextureName = nullptr;
    const Texture* TextureRef = nullptr;
    ShadowCasting Casting = ShadowCasting::On;
    bool ReceiveShadows = true;
    /// Drawn as instanced draws (also when the material batches renderers).
    bool Instanced = false;
    int Layer = 0;
    /// An interface draw (the overlay pass) rather than a world draw.
    bool Overlay = false;
};

class IDrawSource {
public:
    virtual ~IDrawSource() = default;
    /// Appends the draws this source may issue in `scene` (templates list what their clones draw).
    virtual void ListDraws(Scene& scene, std::vector<DrawPrototype>& out) = 0;
};

/// Process-wide sources, asked for every scene that is prepared.
class DrawSources {
public:
    static void Add(IDrawSource* source);
    static void Remove(IDrawSource* source);
    static const std::vector<IDrawSource*>& All();
};

}  // namespace vesk
