#pragma once
// Draws the interface through the render layer: in its render step (after the cameras) it sets the
// interface's screen size from the render screen, gives world texts the main camera, builds the
// active scene's draw list, mirrors the interface textures (atlases, sprites) into render textures
// (only their changed rows), and queues one overlay draw per batch.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_source.h"

namespace vesk {

class Engine;
class Material;
class Mesh;
class Scene;
class Texture;
class UiDrawList;
class UiTexture;

class UiRenderer : public IDrawSource {
public:
    UiRenderer();
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Adds the interface render step to `engine`; the step does nothing once this renderer is gone.
    void Install(Engine& engine);
    /// One frame's interface of `scene`: queues its overlay draws. False when the overlay shader is
    /// missing (logged once).
    bool Render(Scene& scene);

    /// Overlay draws queued by the last Render.
    int DrawsQueued() const { return _drawsQueued; }
    /// The render texture that mirrors an interface texture (made on first use).
    const Texture& Mirror(const UiTexture& texture);
    /// The interface's draw kinds: both materials with the texture formats they draw (the white
    /// image, sprites, and the glyph atlases made so far).
    void ListDraws(Scene& scene, std::vector<DrawPrototype>& out) override;

private:
    bool EnsureMaterials();
    void Queue(const UiDrawList& list);

    std::unordered_map<std::uint32_t, std::unique_ptr<Texture>> _textures;
    std::vector<std::unique_ptr<Mesh>> _meshes;
    std::unique_ptr<Mesh> _prepareMesh;  ///< a batch's vertex layout, for ListDraws
    std::unique_ptr<Material> _rgba;
    std::unique_ptr<Material> _alpha;
    struct Props;
    std::unique_ptr<Props> _props;
    int _drawsQueued = 0;
    bool _shaderMissingLogged = false;
    std::shared_ptr<UiRenderer*> _alive;
};

}  // namespace vesk
