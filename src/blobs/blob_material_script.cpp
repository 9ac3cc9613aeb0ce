/*
 * Trades the material for a renderer id; registering again frees the old property group, so
 * pointers from earlier PropertyGroup() calls must be dropped.
 */
#include "blobs/blob_material_script.h"

#include "blobs/i_multi_blob_renderer.h"

namespace vesk {

void BlobMaterialScript::RegisterToRenderer(IMultiBlobRenderer& renderer) {
    const MaterialId id = renderer.AddBlobMaterial(BlobMaterial);
    _propertyGroup = std::make_unique<BlobMaterialPropertyGroup>(id);
}

}  // namespace vesk
