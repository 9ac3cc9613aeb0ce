/*
 * Ties a component's life in its scene to that scene's RenderWorld. It registers on enable,
 * unregisters on disable and moves its registration when the scene changes. ListDraws turns the
 * public fields into at most one draw prototype, and a property block keeps that draw from being
 * instanced.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/material.h"
#include "platform/render/render_world.h"
#include "platform/scene/entity.h"
#include "platform/scene/transform.h"

namespace vesk {

void MeshRenderer::SetPropertyBlock(const PropertySet& values) {
    _block.CopyFrom(values.View());
    _hasBlock = true;
}

void MeshRenderer::ClearPropertyBlock() {
    _block.Clear();
    _hasBlock = false;
}

Bounds MeshRenderer::WorldBounds() const {
    Bounds b;
    if (!SharedMesh) {
        b.Min = b.Max = GetTransform().Position();
        return b;
    }
    const Bounds& lb = SharedMesh->GetBounds();
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    const glm::vec3 c = glm::vec3(m * glm::vec4(lb.Center(), 1.0f));
    const glm::vec3 e = lb.Extents();
    // Summing the absolute matrix entries gives the axis-aligned box around the turned box without
    // visiting its eight corners: extents (1, 2, 3) under a quarter turn about y become (3, 2, 1).
    glm::vec3 ext(0.0f);
    for (int i = 0; i < 3; ++i)
        ext[i] = std::abs(m[0][i]) * e.x + std::abs(m[1][i]) * e.y + std::abs(m[2][i]) * e.z;
    b.Min = c - ext;
    b.Max = c + ext;
    return b;
}

void MeshRenderer::OnEnable() {
    RenderWorld::Of(GetScene()).Add(this);
}
void MeshRenderer::OnDisable() {
    // FindService may return null, in which case there is no world to leave.
    if (RenderWorld* w = GetScene().FindService<RenderWorld>()) w->Remove(this);
}

void MeshRenderer::ListDraws(Scene&, std::vector<DrawPrototype>& out) {
    if (!SharedMesh || !SharedMaterial) return;
    DrawPrototype d;
    d.MeshRef = SharedMesh;
    d.MaterialRef = SharedMaterial;
    d.Casting = CastShadows;
    d.ReceiveShadows = ReceiveShadows;
    // The pipeline batches such renderers into instanced draws.
    d.Instanced = SharedMaterial->EnableInstancing && !_hasBlock;
    d.Layer = GetEntity().Layer();
    out.push_back(d);
}

void MeshRenderer::OnSceneChanged(Scene& previous) {
    if (RenderWorld* w = previous.FindService<RenderWorld>()) w->Remove(this);
    RenderWorld::Of(GetScene()).Add(this);
}

}  // namespace vesk
