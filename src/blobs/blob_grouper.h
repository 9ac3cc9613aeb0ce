#pragma once
// Merges the sphere containers handed in during a frame by material: every material's spheres
// reach the multi-blob renderer as one group, late in the frame.
#include <memory>
#include <utility>
#include <vector>

#include "blobs/blob_material_property_group.h"
#include "blobs/material_id.h"
#include "platform/scene/component.h"

namespace vesk {

class BlobContainer;
class IMultiBlobRenderer;

class BlobGrouper final : public Component {
    VESK_COMPONENT(BlobGrouper)
public:
    BlobGrouper() = default;
    BlobGrouper(const BlobGrouper& other) : Component(other), Renderer(other.Renderer) {}
    ~BlobGrouper() override;

    /// The renderer handed the merged groups; found in the scene at start when not set.
    IMultiBlobRenderer* Renderer = nullptr;

    /// Appends the container's spheres to this frame's group of material `id` and gives the
    /// container back to the pool.
    void AddBlobContainerToGroup(BlobContainer* container, MaterialId id);
    /// The groups waiting for the late step.
    int PendingGroupCount() const { return static_cast<int>(_map.size()); }

    void OnStart() override;
    void OnLateUpdate() override;
    LateGroup GetLateGroup() const override { return LateGroup::BlobHandOff; }
    void OnDestroy() override;

private:
    const BlobMaterialPropertyGroup* PropertyGroupOf(MaterialId id);
    std::vector<std::pair<MaterialId, BlobContainer*>> _map;
    std::vector<std::pair<MaterialId, std::unique_ptr<BlobMaterialPropertyGroup>>> _materialPropertyMap;
};

}  // namespace vesk
