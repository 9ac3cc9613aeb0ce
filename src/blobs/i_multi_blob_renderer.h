#pragma once
// What blob producers see of the multi-blob renderer: material registration and the hand-off of
// one group's spheres per frame. The renderer owns a handed-over container and gives it back to
// ObjectPoolGroup after drawing.
#include "blobs/blob_material_property_group.h"
#include "blobs/i_blob_container.h"
#include "blobs/material_id.h"

namespace vesk {

class Material;

class IMultiBlobRenderer {
public:
    virtual ~IMultiBlobRenderer() = default;
    /// Registers a material (no duplicate check) and returns its id.
    virtual MaterialId AddBlobMaterial(Material* blobMaterial) = 0;
    /// The caller gives up `blobGroup`; `propertyGroup` must carry a registered id.
    virtual void AddBlobGroupToVisualize(IBlobContainer* blobGroup,
                                         const BlobMaterialPropertyGroup* propertyGroup) = 0;
};

}  // namespace vesk
