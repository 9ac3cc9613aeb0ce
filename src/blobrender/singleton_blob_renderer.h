#pragma once
// Draws blob shapes by material tag for gameplay code that does not know material ids (blob
// trails, the blob character). With GroupBasedOnTag, every container of one tag in a frame
// becomes one blob group.
#include <memory>
#include <utility>
#include <vector>

#include "blobs/blob_material_property_group.h"
#include "platform/scene/component.h"

namespace vesk {

class BlobContainer;
class IMultiBlobRenderer;
class Material;

class SingletonBlobRenderer final : public Component {
    VESK_COMPONENT(SingletonBlobRenderer)
public:
    enum class MaterialTag : int { Blob = 0, Bolt = 1, Bolt1 = 2 };
    struct MaterialMapping {
        MaterialTag Tag = MaterialTag::Blob;
        Material* BlobMaterial = nullptr;
    };

    SingletonBlobRenderer() = default;
    SingletonBlobRenderer(const SingletonBlobRenderer& other)
        : Component(other),
          GroupBasedOnTag(other.GroupBasedOnTag),
          Materials(other.Materials),
          Renderer(other.Renderer) {}
    ~SingletonBlobRenderer() override;

    bool GroupBasedOnTag = false;
    std::vector<MaterialMapping> Materials;
    /// The renderer the groups go to; the scene's multi-blob renderer when not set.
    IMultiBlobRenderer* Renderer = nullptr;

    /// Pooled containers (with room for this many spheres) made ready at start.
    static constexpr int kPreparedContainers = 16;
    static constexpr int kPreparedSpheres = 256;

    static SingletonBlobRenderer* Instance() { return s_instance; }
    static const char* TagName(MaterialTag tag);

    /// The caller gives up `container` (a pooled BlobContainer).
    void RenderWithTag(MaterialTag tag, BlobContainer* container);
    const BlobMaterialPropertyGroup* PropertyGroupOf(MaterialTag tag) const;

    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    LateGroup GetLateGroup() const override { return LateGroup::BlobHandOff; }
    void OnDestroy() override;

private:
    static inline SingletonBlobRenderer* s_instance = nullptr;
    std::vector<std::pair<MaterialTag, std::unique_ptr<BlobMaterialPropertyGroup>>> _mapping;
    std::vector<std::pair<MaterialTag, BlobContainer*>> _containerMap;
};

}  // namespace vesk
