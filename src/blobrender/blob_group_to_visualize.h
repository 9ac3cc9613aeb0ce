#pragma once
// A blob group handed to the multi-blob renderer: its spheres and the material that draws them.
#include "blobs/blob_material_property_group.h"
#include "blobs/i_blob_container.h"

namespace vesk {

struct BlobGroupToVisualize {
    IBlobContainer* Container = nullptr;
    const BlobMaterialPropertyGroup* PropertyGroup = nullptr;
};

}  // namespace vesk
