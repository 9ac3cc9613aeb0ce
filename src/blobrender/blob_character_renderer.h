#pragma once
// Draws an animated character as a chain of blob spheres: the bone hierarchy is copied once into
// a skeleton of plain entities (long bones filled with evenly spaced points), the skeleton follows
// the animated bones every frame, and one sphere per point goes to the tag-based blob renderer.
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "blobrender/singleton_blob_renderer.h"
#include "platform/scene/component.h"

namespace vesk {

class BlobMaterialScript;
class Entity;

class BlobCharacterRenderer final : public Component {
    VESK_COMPONENT(BlobCharacterRenderer)
public:
    BlobCharacterRenderer() = default;
    /// A copy builds its own skeleton when it starts.
    BlobCharacterRenderer(const BlobCharacterRenderer& o)
        : Component(o),
          Material(o.Material),
          Radius(o.Radius),
          BlobColor(o.BlobColor),
          SphereDistance(o.SphereDistance),
          ArmatureRoot(o.ArmatureRoot),
          Tag(o.Tag),
          Renderer(o.Renderer) {}

    BlobMaterialScript* Material = nullptr;
    float Radius = 1;
    glm::vec4 BlobColor{1, 0, 0, 1};
    /// The largest spacing of points along a bone.
    float SphereDistance = 0.5f;
    Entity* ArmatureRoot = nullptr;
    SingletonBlobRenderer::MaterialTag Tag = SingletonBlobRenderer::MaterialTag::Blob;
    /// The tag-based renderer; the scene's one when not set.
    SingletonBlobRenderer* Renderer = nullptr;

    /// Skeleton points in creation order, each with its source bone (null for intermediate points).
    const std::vector<std::pair<Entity*, Entity*>>& Nodes() const { return _nodes; }
    Entity* ArmatureCopy() const { return _armatureCopy; }

    void OnStart() override;
    void OnLateUpdate() override;
    LateGroup GetLateGroup() const override { return LateGroup::HeroAndEffects; }

private:
    Entity* CreateSkeleton(Entity& parent);
    void TransferFrames();
    void DebugDrawSkeleton() const;

    Entity* _armatureCopy = nullptr;
    std::vector<std::pair<Entity*, Entity*>> _nodes;
};

}  // namespace vesk
