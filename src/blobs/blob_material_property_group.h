#pragma once
// Identifies the registered material a blob group is drawn with; one exists per registration and
// travels with every group handed to the renderer.
#include "blobs/material_id.h"

namespace vesk {

class BlobMaterialPropertyGroup {
public:
    explicit BlobMaterialPropertyGroup(MaterialId id) : _materialId(id) {}
    MaterialId GetMaterialId() const { return _materialId; }

private:
    MaterialId _materialId;
};

}  // namespace vesk
