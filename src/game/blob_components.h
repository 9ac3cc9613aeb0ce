#pragma once
// Makes the blob components known to content: the group manager, controller and playground, the
// multi-blob renderer with its materials and meshes, the tag-based renderer and the blob bolt.
namespace vesk {

void RegisterBlobComponents();

}  // namespace vesk
