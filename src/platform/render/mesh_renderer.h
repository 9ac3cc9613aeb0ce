#pragma once
// Draws a mesh with a material at its entity's transform, for every camera whose culling mask has
// the entity's layer. A renderer may carry its own property set (per-renderer values).
#include "platform/render/draw_source.h"
#include "platform/render/draw_types.h"
#include "platform/render/mesh.h"
#include "platform/render/property_set.h"
#include "platform/scene/component.h"

namespace vesk {

class Material;

class MeshRenderer : public Component, public IDrawSource {
    VESK_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(const Mesh* mesh, Material* material) : SharedMesh(mesh), SharedMaterial(material) {}

    const Mesh* SharedMesh = nullptr;
    Material* SharedMaterial = nullptr;
    ShadowCasting CastShadows = ShadowCasting::On;
    bool ReceiveShadows = true;

    /// Copies `values` into the renderer's own set.
    void SetPropertyBlock(const PropertySet& values);
    void ClearPropertyBlock();
    bool HasPropertyBlock() const { return _hasBlock; }
    const PropertySet& PropertyBlock() const { return _block; }

    /// The mesh's bounds moved by the transform.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnSceneChanged(Scene& previous) override;
    void ListDraws(Scene& scene, std::vector<DrawPrototype>& out) override;

private:
    PropertySet _block;
    bool _hasBlock = false;
};

}  // namespace vesk
