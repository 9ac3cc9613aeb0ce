/*
 * Collects spheres per material in pooled containers until the late step passes each container to
 * the renderer, or back to the pool if there is none. The map is emptied in the same step, so no
 * container is used after it is handed over.
 */
#include "blobs/blob_grouper.h"

#include "blobs/blob_container.h"
#include "blobs/i_multi_blob_renderer.h"
#include "core/object_pool_group.h"
#include "platform/scene/scene.h"

namespace vesk {

BlobGrouper::~BlobGrouper() = default;

void BlobGrouper::OnStart() {
    if (!Renderer) Renderer = GetScene().FindComponent<IMultiBlobRenderer>();
    _map.reserve(8);
    _materialPropertyMap.reserve(8);
}

const BlobMaterialPropertyGroup* BlobGrouper::PropertyGroupOf(MaterialId id) {
    for (auto& [key, group] : _materialPropertyMap)
        if (key == id) return group.get();
    // Held by pointer so that the address given to the renderer survives growth of the vector;
    // entries stay until the grouper goes.
    _materialPropertyMap.emplace_back(id, std::make_unique<BlobMaterialPropertyGroup>(id));
    return _materialPropertyMap.back().second.get();
}

void BlobGrouper::AddBlobContainerToGroup(BlobContainer* container, MaterialId id) {
    BlobContainer* merged = nullptr;
    for (auto& [key, c] : _map)
        if (key == id) merged = c;
    if (!merged) {
        merged = ObjectPoolGroup::Allocate<BlobContainer>();
        _map.emplace_back(id, merged);
        PropertyGroupOf(id);
    }
    // Copied before the release, which empties the source list.
    merged->Spheres()->AddRange(*container->Spheres());
    ObjectPoolGroup::Release(container);
}

void BlobGrouper::OnLateUpdate() {
    for (auto& [id, container] : _map) {
        if (Renderer)
            Renderer->AddBlobGroupToVisualize(container, PropertyGroupOf(id));
        else
            ObjectPoolGroup::Release(container);
    }
    _map.clear();
}

void BlobGrouper::OnDestroy() {
    for (auto& [id, container] : _map) ObjectPoolGroup::Release(container);
    _map.clear();
}

}  // namespace vesk
