#pragma once
// How a scene registers a blob material with the renderer, and the property group that names it
// afterwards. With EnforceDefaultColor, the groups the group manager draws with it take
// DefaultColor instead of each blob's colour.
#include <memory>

#include <glm/vec4.hpp>

#include "blobs/blob_material_property_group.h"
#include "platform/scene/component.h"

namespace vesk {

class Material;
class IMultiBlobRenderer;

enum class BlobMaterialColorAction : int { None = 0, EnforceDefaultColor = 1 };

class BlobMaterialScript final : public Component {
    VESK_COMPONENT(BlobMaterialScript)
public:
    BlobMaterialScript() = default;
    /// A copy is not registered (it registers itself when asked).
    BlobMaterialScript(const BlobMaterialScript& other)
        : Component(other),
          BlobMaterial(other.BlobMaterial),
          ColorAction(other.ColorAction),
          DefaultColor(other.DefaultColor) {}

    Material* BlobMaterial = nullptr;
    BlobMaterialColorAction ColorAction = BlobMaterialColorAction::None;
    glm::vec4 DefaultColor{1.0f};

    /// Null until registered.
    const BlobMaterialPropertyGroup* PropertyGroup() const { return _propertyGroup.get(); }
    /// Registers BlobMaterial and keeps a new property group with its id.
    void RegisterToRenderer(IMultiBlobRenderer& renderer);

private:
    std::unique_ptr<BlobMaterialPropertyGroup> _propertyGroup;
};

}  // namespace vesk
